#pragma once
// Keeps the child's colouring pages between runs, as three files per page in the persistent
// folder "Drawing": the paint layer (Id + ".png"), a 256 x 256 gallery thumbnail
// (Id + "_thumbnail.png") and the sparkling zones (Id + "_custom.json"). Also keeps the
// gallery's unlock counter "LastLevelOpened" of the game "Drawing", caches the thumbnails of
// this run and offers the debug button that deletes every drawing.
//
// A page Id outside [A-Za-z0-9_-]{1,64} is never made a file name: such a page is neither read
// nor saved (one error line) and its tile shows the outline. Files are replaced atomically; a
// failed write is logged with the page and the file and the other files are still written. A
// stored picture of another size than the one saved over it is first kept as Id + ".png.bak".

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/services/ServiceBase.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/storage/Json.h"

namespace Corvane::UI {
class AssetsManager;
}  // namespace Corvane::UI

namespace Parlorama {

class DebugMenuController;
class GameCountersProvider;
class DrawingLevelDescription;

// The JSON record of a page's custom file.
struct DrawingLevelCustomData {
    std::vector<int> ZonesWithSparkle;

    static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("ZonesWithSparkle", &DrawingLevelCustomData::ZonesWithSparkle)}; }
};

class DrawingDataProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(DrawingDataProvider, "Parlorama", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view FolderName = "Drawing";
    static constexpr std::string_view GameCounterName = "Drawing";
    static constexpr std::string_view LastLevelOpenedCounter = "LastLevelOpened";
    static constexpr std::string_view ResetButtonTitle = "R:Drawing";
    static constexpr std::string_view ResetButtonGroup = "Reset";
    static constexpr int ThumbnailSize = 256;
    static constexpr float ThumbnailPixelsPerUnit = 100.0f;

    struct DrawingData {
        Platform::Ref<Platform::Texture2D> ThumbnailTexture;
        Platform::Ref<Platform::Sprite> ThumbnailSprite;
    };

    DrawingDataProvider();
    DrawingDataProvider(const DrawingDataProvider&) = delete;
    DrawingDataProvider& operator=(const DrawingDataProvider&) = delete;

    void Initialize() override;

    int LastLevelOpened() const;
    void SetLastLevelOpened(int value);

    // The stored picture as a new texture (the caller owns it); null without a file, for a file
    // that cannot be decoded (a warning) or a page Id that is no file name.
    Platform::Texture2D* GetDrawingTexture(const DrawingLevelDescription& page) const;
    // The stored custom record; an empty one without a file, and (with a warning) for one that
    // cannot be read.
    DrawingLevelCustomData GetCustomData(const DrawingLevelDescription& page) const;
    // The cached thumbnail, else the stored one, else the page's empty outline.
    Platform::Sprite* GetThumbnail(const DrawingLevelDescription& page);
    // Saves the page's three files and caches the new thumbnail (freeing the old one).
    void SetData(const DrawingLevelDescription& page, Platform::Texture2D& drawingImage, const Platform::Texture2D& borderImage,
                 const std::vector<int>& zonesWithSparkle);

    // The paint layer scaled to width x height with the border's lines drawn black over it,
    // transparent where neither; no source: the outline alone. The caller owns the texture.
    static Platform::Texture2D& CreateThumbnailTexture(Platform::Texture2D* source, const Platform::Texture2D& border, int width,
                                                       int height);

    // Empty for a page Id that is no file name.
    std::optional<std::filesystem::path> GetPath(const DrawingLevelDescription& page) const;
    std::optional<std::filesystem::path> GetThumbnailPath(const DrawingLevelDescription& page) const;
    std::optional<std::filesystem::path> GetCustomDataPath(const DrawingLevelDescription& page) const;
    const std::filesystem::path& Directory() const noexcept { return _drawingDataDirectory; }

    // What the debug button does: the counter to 0 and every file of the folder deleted; cached
    // thumbnails stay until the game ends.
    void ResetDrawings();

    // [A-Za-z0-9_-]{1,64}.
    static bool IsFileNameId(std::string_view id) noexcept;

protected:
    void OnDispose() override;

private:
    std::optional<std::filesystem::path> PathOf(const DrawingLevelDescription& page, std::string_view suffix) const;
    DrawingData& Entry(const std::string& id);
    static void Free(DrawingData& data);

    std::map<std::string, DrawingData> _drawingData;
    std::filesystem::path _drawingDataDirectory;
    Corvane::UI::AssetsManager* _assetsManager = nullptr;
    DebugMenuController* _debugMenu = nullptr;
    GameCountersProvider* _gameCounters = nullptr;
};

}  // namespace Parlorama
