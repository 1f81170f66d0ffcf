// The engine objects that content files describe beside data assets: textures (PNG files),
// sprites, materials and audio clips. Every value is read before the object is made, so a refused
// file leaves nothing behind.

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/content/Content.h"
#include "platform/content/FieldReader.h"
#include "platform/engine/Color.h"
#include "platform/engine/Material.h"
#include "platform/engine/Rect.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector4.h"
#include "platform/imaging/Png.h"

namespace Platform::Content {

namespace {

// An object file's document, which must be an object.
Json::Value ReadObjectFile(const std::filesystem::path& file, const Diagnostics& diagnostics) {
    // The Refusal raised here or in ReadDocument is caught by the caller's MakeGuarded, so this
    // must be called from inside one.
    Json::Value document = ReadDocument(file, diagnostics);
    if (!document.is_object()) diagnostics.Refuse(Place(), "expected an object");
    return document;
}

// The named values of one kind of a material ("floats": {"_Glossiness": 0.5}).
template <class T>
std::vector<std::pair<std::string, T>> ReadProperties(const Json::Value& document, const char* key, const FieldReader& reader,
                                                      const Diagnostics& diagnostics) {
    // Stays empty when the key is absent, which is not worth a warning, or when its value is not
    // an object, which is.
    std::vector<std::pair<std::string, T>> properties;
    const Json::Value* given = Find(document, key);
    if (given == nullptr) return properties;
    // The root needs a name of its own: at keeps a pointer to it, and a temporary would be gone
    // before Read spells the place for a message.
    const Place root;
    const Place at = root.Member(key);
    if (!given->is_object()) {
        diagnostics.Warn(at, "expected an object of properties by name; none is set");
        return properties;
    }
    for (auto it = given->begin(); it != given->end(); ++it) {
        // Read works on the current value, so each property starts from its type's default.
        Any value = TypeOf<T>().DefaultValue();
        // A value that does not fit is dropped with Read's warning and the others stay. An
        // unresolvable reference instead throws out of the loop and refuses the whole material.
        if (reader.Read(TypeOf<T>(), it.value(), value, at.Member(it.key()), it.key()))
            properties.emplace_back(it.key(), value.As<T>());
    }
    return properties;
}

}  // namespace

// Reads the optional settings first and decodes the picture second, each under its own guard: a
// refused settings file costs only the settings, a refused picture gives null.
Texture2D* LoadTexture(const std::filesystem::path& file) {
    // The settings beside the picture, when there are any; a bad value keeps its default.
    bool readable = true;
    FilterMode filter = FilterMode::Bilinear;
    std::filesystem::path settingsFile = file;
    // Unlike /=, += adds no separator, so the ending follows the whole file name: the settings of
    // a.png are in a.png plus that ending.
    settingsFile += kTextureSettingsEnding;
    // With the error code, a path that cannot be examined counts as having no settings instead of
    // throwing.
    if (std::error_code error; std::filesystem::is_regular_file(settingsFile, error)) {
        const Diagnostics settings(settingsFile.generic_string());
        // The result is ignored. The lambda returns a null pointer only because MakeGuarded needs
        // something to return; what it reads comes out through the captured readable and filter.
        MakeGuarded(settings, [&]() -> Texture2D* {
            const Json::Value document = ReadObjectFile(settingsFile, settings);
            const FieldReader reader(settings, nullptr);
            reader.ReadSetting(document, "readable", readable);
            reader.ReadSetting(document, "filter", filter);
            WarnUnknownKeys(document, Place(), {"readable", "filter"}, settings);
            return nullptr;
        });
    }
    // A second Diagnostics, so that lines about the picture name the picture and not its settings
    // file.
    const Diagnostics diagnostics(file.generic_string());
    return MakeGuarded(diagnostics, [&]() -> Texture2D* {
        const std::string bytes = ReadFile(file, false, diagnostics);
        // A decoding failure becomes a Refusal, so it is logged with the file and a place like
        // other refused files. Refuse does not return, so the lambda needs no return after it.
        try {
            Texture2D& texture = Png::DecodeTexture(bytes, NameOf(file, kTextureEnding));
            texture.SetReadable(readable);
            texture.SetFilter(filter);
            return &texture;
        } catch (const ImageDecodeException& error) {
            diagnostics.Refuse(Place(), error.Message());
        }
    });
}

// Makes one of two kinds of sprite, depending on whether a texture was read. A texture reference
// that cannot be resolved refuses the file; an absent or ill-fitting one leaves the reference
// empty and leads to the second kind.
Sprite* LoadSprite(const std::filesystem::path& file) {
    const Diagnostics diagnostics(file.generic_string());
    return MakeGuarded(diagnostics, [&]() -> Sprite* {
        const Json::Value document = ReadObjectFile(file, diagnostics);
        const FieldReader reader(diagnostics, nullptr);
        Ref<Texture2D> texture;
        Rect rect;
        Vector2 pivot(0.5f, 0.5f);
        float pixelsPerUnit = 100.0f;
        Vector4 border, padding;
        reader.ReadSetting(document, "texture", texture);
        // ReadSetting is also false for a value that does not fit, so a bad rect counts as absent:
        // with a texture the whole picture is used, without one the sprite is refused.
        const bool hasRect = reader.ReadSetting(document, "rect", rect);
        reader.ReadSetting(document, "pivot", pivot);
        reader.ReadSetting(document, "pixelsPerUnit", pixelsPerUnit);
        const bool hasBorder = reader.ReadSetting(document, "border", border);
        const bool hasPadding = reader.ReadSetting(document, "padding", padding);
        WarnUnknownKeys(document, Place(), {"texture", "rect", "pivot", "pixelsPerUnit", "border", "padding"}, diagnostics);

        std::string name = NameOf(file, kSpriteEnding);
        if (Texture2D* t = texture.Get()) {
            // A texture of 64 by 32 gives Rect(0, 0, 64, 32).
            if (!hasRect) rect = Rect(0.0f, 0.0f, static_cast<float>(t->width()), static_cast<float>(t->height()));
            return &Sprite::Create(*t, rect, pivot, pixelsPerUnit, border, padding, std::move(name));
        }
        // Without a texture the sprite stands for a texture of exactly its rectangle.
        if (!hasRect) diagnostics.Refuse(Place(), "a sprite needs a texture or a rect");
        const Place root;
        // Only a border that was read gets this line; one that did not fit already had its warning
        // from Read.
        if (hasBorder) diagnostics.Warn(root.Member("border"), "a sprite without a texture has no border; it is left out");
        if (hasPadding) diagnostics.Warn(root.Member("padding"), "a sprite without a texture has no padding; it is left out");
        return &Sprite::Create(rect, pivot, pixelsPerUnit, std::move(name));
    });
}

// Gathers every setting in locals, then creates the material and applies them. Creation must stay
// after the last read, since a texture that cannot be resolved throws from ReadProperties.
Material* LoadMaterial(const std::filesystem::path& file) {
    const Diagnostics diagnostics(file.generic_string());
    return MakeGuarded(diagnostics, [&]() -> Material* {
        const Json::Value document = ReadObjectFile(file, diagnostics);
        const FieldReader reader(diagnostics, nullptr);
        std::string shader = "Standard";
        int renderQueue = -1;
        Color color = Color::white;
        reader.ReadSetting(document, "shader", shader);
        const bool hasQueue = reader.ReadSetting(document, "renderQueue", renderQueue);
        const bool hasColor = reader.ReadSetting(document, "color", color);
        const auto floats = ReadProperties<float>(document, "floats", reader, diagnostics);
        const auto colors = ReadProperties<Color>(document, "colors", reader, diagnostics);
        const auto vectors = ReadProperties<Vector4>(document, "vectors", reader, diagnostics);
        const auto textures = ReadProperties<Ref<Texture2D>>(document, "textures", reader, diagnostics);
        WarnUnknownKeys(document, Place(), {"shader", "renderQueue", "color", "floats", "colors", "vectors", "textures"},
                        diagnostics);
        // -1 is the default and passes, as does kMaxQueue itself; -2 is replaced by -1 with a
        // warning. The message spells the upper limit out, so it has to follow a change of
        // kMaxQueue.
        if (hasQueue && (renderQueue < -1 || renderQueue > Material::kMaxQueue)) {
            const Place root;
            diagnostics.Warn(root.Member("renderQueue"), "field \"renderQueue\": expected -1 to 5000; the default is kept");
            renderQueue = -1;
        }

        Material& material = Material::Create(std::move(shader));
        material.SetName(NameOf(file, kMaterialEnding));
        material.SetRenderQueue(renderQueue);
        // Set only when given, so that a material without a color keeps what Create gave it; the
        // white above is just a starting value for the read.
        if (hasColor) material.SetColor(color);
        for (const auto& [name, value] : floats) material.SetFloat(name, value);
        // Applied after the main color, so a named color is the last one written.
        for (const auto& [name, value] : colors) material.SetColor(name, value);
        for (const auto& [name, value] : vectors) material.SetVector(name, value);
        for (const auto& [name, value] : textures) material.SetTexture(name, Ref<EngineObject>(value));
        return &material;
    });
}

AudioClip* LoadAudioClip(const std::filesystem::path& file) {
    const Diagnostics diagnostics(file.generic_string());
    return MakeGuarded(diagnostics, [&]() -> AudioClip* {
        const Json::Value document = ReadObjectFile(file, diagnostics);
        float length = 0.0f;
        FieldReader(diagnostics, nullptr).ReadSetting(document, "length", length);
        WarnUnknownKeys(document, Place(), {"length"}, diagnostics);
        // The negated comparison also catches NaN, which fails every comparison, and isfinite adds
        // infinity. A length of -1.5 leaves a warning and a clip of length 0.
        if (!(length >= 0.0f) || !std::isfinite(length)) {
            const Place root;
            diagnostics.Warn(root.Member("length"), "field \"length\": expected a length of 0 seconds or more; the default is kept");
            length = 0.0f;
        }
        return &AudioClip::Create(NameOf(file, kClipEnding), length);
    });
}

}  // namespace Platform::Content
