/*
 * Stores each colouring page as a picture, a thumbnail and a small JSON file in one folder under
 * the app's data path, and keeps the thumbnails in memory by page Id. Paths are built from the Id
 * only after it has passed a character check, so a page with another kind of Id is neither read
 * nor saved. Saving a page writes its files and replaces the cached thumbnail in the same call, so
 * a later request gets the new one without reading the disk. The last opened level is kept apart
 * from the files, in the game counters.
 */
#include "app/minigames/drawing/DrawingDataProvider.h"

#include <exception>
#include <utility>

#include "app/minigames/drawing/DrawingDescription.h"
#include "app/shell/debug/DebugMenuController.h"
#include "app/conversation/progress/GameCounters.h"
#include "foundation/core/services/ServiceContainer.h"
#include "framework/ui/bundles/AssetsManager.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"
#include "platform/imaging/Png.h"
#include "platform/rendering/Rendering.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/runtime/Format.h"

namespace Parlorama {

namespace fs = std::filesystem;
using Platform::Files;

namespace {

// The view shares the memory of the bytes, so the vector must outlive it; pass a named variable,
// not a temporary.
std::string_view AsText(const Files::Bytes& bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }

}  // namespace

// Only the path is worked out here. The folder is created by the first save.
DrawingDataProvider::DrawingDataProvider() : _drawingDataDirectory(Platform::AppPaths::PersistentDataPath() / std::string(FolderName)) {}

// Must run before the level is read or set, since those calls use the counters without a null
// check.
void DrawingDataProvider::Initialize() {
    ServiceBase::Initialize();
    _assetsManager = &PermanentServices().GetService<Corvane::UI::AssetsManager>();
    _debugMenu = &PermanentServices().GetService<DebugMenuController>();
    auto button = _debugMenu->AddButton(std::string(ResetButtonGroup), std::string(ResetButtonTitle), [this](auto&) { ResetDrawings(); });
    // The button's handler captures this, so the button has to leave the debug menu when the
    // service is disposed. The menu pointer is copied into the closure.
    AddDisposable([menu = _debugMenu, button] { menu->RemoveButton(*button); });
    _gameCounters = &DataServices().GetService<GameCountersProvider>();
}

// The cache owns its sprites and textures, so they are destroyed here and not merely forgotten.
void DrawingDataProvider::OnDispose() {
    for (auto& [id, data] : _drawingData) Free(data);
    _drawingData.clear();
}

int DrawingDataProvider::LastLevelOpened() const {
    return _gameCounters->GetCounterValue(std::string(GameCounterName), std::string(LastLevelOpenedCounter));
}

void DrawingDataProvider::SetLastLevelOpened(int value) {
    _gameCounters->SetCounterValue(std::string(GameCounterName), std::string(LastLevelOpenedCounter), value);
}

// Allows 1 to 64 ASCII letters, digits, underscores and hyphens. "page_01" passes; "a/b", "a.png"
// and "page 1" do not, so an Id cannot contain a folder separator or add a suffix of its own.
bool DrawingDataProvider::IsFileNameId(std::string_view id) noexcept {
    if (id.empty() || id.size() > 64) return false;
    for (const char c : id) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

// The only place where an Id becomes a path. For the Id "cat" the three callers below give
// cat.png, cat_thumbnail.png and cat_custom.json; an Id that fails the check gives nullopt for all
// three.
std::optional<fs::path> DrawingDataProvider::PathOf(const DrawingLevelDescription& page, std::string_view suffix) const {
    if (!IsFileNameId(page.Id)) return std::nullopt;
    return Files::JoinInside(_drawingDataDirectory, page.Id + std::string(suffix));
}

std::optional<fs::path> DrawingDataProvider::GetPath(const DrawingLevelDescription& page) const { return PathOf(page, ".png"); }
std::optional<fs::path> DrawingDataProvider::GetThumbnailPath(const DrawingLevelDescription& page) const {
    return PathOf(page, "_thumbnail.png");
}
std::optional<fs::path> DrawingDataProvider::GetCustomDataPath(const DrawingLevelDescription& page) const {
    return PathOf(page, "_custom.json");
}

// Returns a new texture that the caller must destroy, or null if the page has no stored picture or
// it cannot be read. A page never painted is the normal case and is not logged.
Platform::Texture2D* DrawingDataProvider::GetDrawingTexture(const DrawingLevelDescription& page) const {
    const auto path = GetPath(page);
    if (!path) {
        Platform::Debug::LogError("[Drawing] Page Id '" + page.Id + "' is no file name: its drawing is not read");
        return nullptr;
    }
    if (!Files::Exists(*path)) return nullptr;
    try {
        const Files::Bytes bytes = Files::ReadBytes(*path);
        Platform::Texture2D& texture = Platform::Texture2D::Create(1, 1, page.Id);
        std::string error;
        if (Platform::DecodePng(AsText(bytes), texture, &error)) return &texture;
        // On a failed decode the texture is not handed to anyone, so it is destroyed here.
        Platform::EngineObject::DestroyImmediate(texture);
        Platform::Debug::LogWarning("[Drawing] Drawing of " + page.Id + " cannot be decoded: " + error);
    } catch (const std::exception& e) {
        Platform::Debug::LogWarning("[Drawing] Drawing of " + page.Id + " cannot be read: " + e.what());
    }
    return nullptr;
}

// A missing or unreadable file gives default data, so damaged JSON costs the page its sparkles but
// not its picture.
DrawingLevelCustomData DrawingDataProvider::GetCustomData(const DrawingLevelDescription& page) const {
    const auto path = GetCustomDataPath(page);
    if (!path || !Files::Exists(*path)) return {};
    try {
        return Platform::Json::Deserialize<DrawingLevelCustomData>(Files::ReadText(*path));
    } catch (const std::exception& e) {
        Platform::Debug::LogWarning("[Drawing] Custom data of " + page.Id + " cannot be read, the page starts without sparkles: " + e.what());
        return {};
    }
}

// Adds an empty entry if the Id is new, so callers always get one to fill.
DrawingDataProvider::DrawingData& DrawingDataProvider::Entry(const std::string& id) { return _drawingData[id]; }

// The sprite goes before the texture it shows. The entry stays in the map, emptied and ready to be
// filled again.
void DrawingDataProvider::Free(DrawingData& data) {
    if (data.ThumbnailSprite) Platform::EngineObject::Destroy(data.ThumbnailSprite);
    if (data.ThumbnailTexture) Platform::EngineObject::Destroy(data.ThumbnailTexture);
    data = {};
}

// Looks in the cache, then for the stored thumbnail, then draws one from the page's outline. The
// sprite stays owned by the cache and is destroyed by the next SetData for that page, so whoever
// shows it must ask again after a save, as HandleLevelExit does.
Platform::Sprite* DrawingDataProvider::GetThumbnail(const DrawingLevelDescription& page) {
    DrawingData& data = Entry(page.Id);
    if (!data.ThumbnailTexture) {
        Platform::Texture2D* texture = nullptr;
        const auto path = GetThumbnailPath(page);
        // A bad Id is logged but does not end the call: the outline comes from the page's art and
        // needs no file name.
        if (!path) Platform::Debug::LogError("[Drawing] Page Id '" + page.Id + "' is no file name: its tile shows the outline");
        if (path && Files::Exists(*path)) {
            try {
                const Files::Bytes bytes = Files::ReadBytes(*path);
                Platform::Texture2D& decoded = Platform::Texture2D::Create(1, 1, page.Id + "_thumbnail");
                std::string error;
                if (Platform::DecodePng(AsText(bytes), decoded, &error)) {
                    texture = &decoded;
                } else {
                    Platform::EngineObject::DestroyImmediate(decoded);
                    Platform::Debug::LogWarning("[Drawing] Thumbnail of " + page.Id + " cannot be decoded, the tile shows the outline: " + error);
                }
            } catch (const std::exception& e) {
                Platform::Debug::LogWarning("[Drawing] Thumbnail of " + page.Id + " cannot be read, the tile shows the outline: " + e.what());
            }
        }
        // Reached for a page not yet saved as well as for a bad Id or a damaged file; all of them
        // show the outline.
        if (texture == nullptr) {
            Platform::Sprite* border = page.BorderSprite.IsNull() || _assetsManager == nullptr
                                           ? nullptr
                                           : _assetsManager->LoadAsset<Platform::Sprite>(page.BorderSprite.Path());
            Platform::Texture2D* borderTexture = border != nullptr ? border->texture() : nullptr;
            if (borderTexture == nullptr) {
                Platform::Debug::LogError("[Drawing] Border picture of " + page.Id + " not found");
                // The entry is still empty at this point, so the next request tries again.
                return nullptr;
            }
            texture = &CreateThumbnailTexture(nullptr, *borderTexture, ThumbnailSize, ThumbnailSize);
        }
        data.ThumbnailTexture = *texture;
        // The rectangle takes its size from the texture, because a stored file brings its own size
        // and need not match ThumbnailSize. The pivot is the centre.
        data.ThumbnailSprite = Platform::Sprite::Create(*texture, Platform::Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())),
                                                        Platform::Vector2(0.5f, 0.5f), ThumbnailPixelsPerUnit);
    }
    return data.ThumbnailSprite.Get();
}

// Writes picture, thumbnail and custom data in that order and refreshes the cached thumbnail even
// if a write failed. Because the Id is checked once at the top, the optional paths further down
// can be dereferenced directly.
void DrawingDataProvider::SetData(const DrawingLevelDescription& page, Platform::Texture2D& drawingImage,
                                  const Platform::Texture2D& borderImage, const std::vector<int>& zonesWithSparkle) {
    const auto picture = GetPath(page);
    if (!picture) {
        Platform::Debug::LogError("[Drawing] Page Id '" + page.Id + "' is no file name: the page is not saved");
        return;
    }
    // Each file on its own: one that fails is logged and the others are still written.
    const auto write = [&page](const fs::path& path, auto&& makeBytes) {
        try {
            Files::WriteAtomically(path, makeBytes());
        } catch (const std::exception& e) {
            Platform::Debug::LogError("[Drawing] Saving " + page.Id + " failed for " + path.filename().string() + ": " + e.what());
        }
    };
    try {
        Files::CreateFolders(_drawingDataDirectory);
    } catch (const std::exception& e) {
        Platform::Debug::LogError("[Drawing] Saving " + page.Id + " failed: " + e.what());
        return;
    }

    // A picture of another size (the page's art changed) is kept aside before it is replaced.
    if (Files::Exists(*picture)) {
        try {
            int width = 0, height = 0;
            const Files::Bytes old = Files::ReadBytes(*picture);
            // A stored 512x512 picture for a page that is now 1024x1024 is moved to the Id plus
            // ".png.bak"; one of equal size is simply replaced. If the size cannot be read, no
            // backup is made.
            if (Platform::Png::TryReadSize(AsText(old), width, height) && (width != drawingImage.width() || height != drawingImage.height())) {
                const fs::path backup = Files::JoinInside(_drawingDataDirectory, page.Id + ".png.bak");
                Platform::Debug::LogWarning(Platform::Format("[Drawing] Stored picture of {0} is {1}x{2}, the page {3}x{4}: kept as {5}", page.Id,
                                                             width, height, drawingImage.width(), drawingImage.height(),
                                                             backup.filename().string()));
                Files::Move(*picture, backup);
            }
        } catch (const std::exception& e) {
            Platform::Debug::LogError("[Drawing] Keeping the old picture of " + page.Id + " failed: " + e.what());
        }
    }
    write(*picture, [&] { return Platform::EncodePng(drawingImage); });

    // Made from the drawing in memory, not from the file just written, so it is right even when
    // that write failed.
    Platform::Texture2D& thumbnail =
        CreateThumbnailTexture(&drawingImage, borderImage, ThumbnailSize, ThumbnailSize);
    write(*GetThumbnailPath(page), [&] { return Platform::EncodePng(thumbnail); });
    DrawingData& data = Entry(page.Id);
    // The old sprite and texture must be destroyed before the new ones are assigned, or the entry
    // would lose its hold on them. Free also resets the entry, so it cannot come after the
    // assignments.
    Free(data);
    data.ThumbnailTexture = thumbnail;
    data.ThumbnailSprite = Platform::Sprite::Create(thumbnail, Platform::Rect(0, 0, static_cast<float>(ThumbnailSize), static_cast<float>(ThumbnailSize)),
                                                    Platform::Vector2(0.5f, 0.5f), ThumbnailPixelsPerUnit);

    DrawingLevelCustomData custom{zonesWithSparkle};
    write(*GetCustomDataPath(page), [&] { return Platform::Json::Serialize(custom); });
}

// Draws the picture, if there is one, and then the outline over it into a temporary target, and
// copies the result into a texture the caller owns. A null source leaves just the outline on a
// transparent ground.
Platform::Texture2D& DrawingDataProvider::CreateThumbnailTexture(Platform::Texture2D* source, const Platform::Texture2D& border, int width,
                                                                 int height) {
    Platform::RenderTarget& target = Platform::RenderTarget::Acquire(width, height, Platform::FilterMode::Point);
    Platform::RenderTarget::SetActive(&target);
    // Without a source nothing else covers the whole target, so it has to start fully transparent.
    target.Clear(Platform::Color(0, 0, 0, 0));
    if (source != nullptr) {
        // This changes the filter on the caller's own texture, which is why the source is not
        // const. Bilinear smooths the picture as it is scaled to thumbnail size.
        source->SetFilter(Platform::FilterMode::Bilinear);
        Platform::Blit(*source, target);
    }
    Platform::Material& material = Platform::Material::Create("Sprites/Default");
    // The material's colour tints the border, so the outline comes out black while its alpha still
    // decides where it is drawn.
    material.SetColor(Platform::Color::black);
    Platform::Blit(border, target, material);
    Platform::EngineObject::DestroyImmediate(material);
    Platform::Texture2D& texture = Platform::Texture2D::Create(width, height, "Thumbnail");
    // Reads from the active target, so the target may be deactivated and released only after this
    // copy.
    Platform::CopyFromActiveTarget(texture, Platform::Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    texture.Upload();
    Platform::RenderTarget::SetActive(nullptr);
    Platform::RenderTarget::Release(target);
    return texture;
}

// Setting the level to 0 makes the next gallery lock its pages of level 1 and up and unlock those
// within the avatar's level again. The counter is reset even when no folder exists yet.
void DrawingDataProvider::ResetDrawings() {
    SetLastLevelOpened(0);
    if (!Files::FolderExists(_drawingDataDirectory)) return;
    // Every listed file in the folder goes, kept ".bak" pictures included. Each deletion has its
    // own try block, so one file that cannot be removed does not stop the rest.
    for (const std::string& name : Files::ListFiles(_drawingDataDirectory)) {
        try {
            Files::Delete(_drawingDataDirectory / name);
        } catch (const std::exception& e) {
            Platform::Debug::LogError("[Drawing] Deleting " + name + " failed: " + e.what());
        }
    }
}

}  // namespace Parlorama
