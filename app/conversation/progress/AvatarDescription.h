#pragma once
// The editor-made avatar content: the avatar description (template, level table, part
// categories, slot colours) and the part descriptions with their changers. Data only.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/conversation/avatar/IAvatarPartChanger.h"
#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/assets/ChildAssetProperty.h"
#include "foundation/engine/assets/ConfigAssetWithChildren.h"
#include "foundation/engine/assets/InspectorMarkers.h"
#include "platform/engine/Color.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Parlorama {

// The part's changers, applied in list order.
class AvatarPartChangerProperty final : public Kestrel::Engine::ChildAssetPropertyT<IAvatarPartChanger> {
public:
    PLATFORM_STRUCT(AvatarPartChangerProperty, "Parlorama", PLATFORM_FIELD(_items, PLATFORM_PROTECTED))

    using ChildAssetPropertyT::ChildAssetPropertyT;
};

class AvatarPartDescription : public Platform::DataAssetT<AvatarPartDescription, Kestrel::Engine::ConfigAssetWithChildren> {
public:
    // The slot a part is worn in. Stored maps key a slot by its name ("Howerboard" as spelled).
    enum class AvatarPart { None = -1, Hat = 0, Head = 1, Body = 2, Items = 3, Howerboard = 4 };

private:
    PLATFORM_CLASS(AvatarPartDescription, "Parlorama", PLATFORM_FIELD(_customName, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_part, PLATFORM_PROTECTED), PLATFORM_FIELD(_shopSprite, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_logic, PLATFORM_PROTECTED))

public:
    static constexpr std::string_view AssetMenuName = "Game/AvatarPartDescription";

    AvatarPartDescription() = default;
    AvatarPartDescription(const AvatarPartDescription&) = default;

    AvatarPart Part() const noexcept { return _part; }
    Platform::Sprite* ShopSprite() const noexcept { return _shopSprite.Get(); }
    const AvatarPartChangerProperty& Logic() const noexcept { return _logic; }
    // The custom name, else the asset's own: the key of the part in the stored maps.
    std::string PartName() const { return _customName.empty() ? name() : _customName; }

    // For code-built content (tests, tools).
    void SetCustomName(std::string name) { _customName = std::move(name); }
    void SetPart(AvatarPart part) noexcept { _part = part; }
    void SetLogic(AvatarPartChangerProperty logic) { _logic = std::move(logic); }

protected:
    std::string _customName;
    AvatarPart _part = AvatarPart::Hat;
    Platform::Ref<Platform::Sprite> _shopSprite;
    AvatarPartChangerProperty _logic;
};

PLATFORM_ENUM(AvatarPartDescription::AvatarPart, "Parlorama.AvatarPartDescription", None, Hat, Head, Body, Items, Howerboard)

using AvatarPart = AvatarPartDescription::AvatarPart;

// The enumerator's name ("Hat" … "Howerboard", "None").
std::string AvatarPartName(AvatarPart part);

// A folder collection of part descriptions: the parts of every slot together.
class AvatarPartCategory final
    : public Platform::DataAssetT<AvatarPartCategory, Kestrel::Engine::AssetsFolderCollector<AvatarPartDescription>> {
    PLATFORM_CLASS(AvatarPartCategory, "Parlorama", PLATFORM_FIELD(_subFolder, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_searchOption, PLATFORM_PROTECTED),
                   PLATFORM_FIELD(_assets, PLATFORM_PROTECTED,
                                  PLATFORM_ATTRIBUTES(std::make_shared<Kestrel::Engine::ReadOnlyAttribute>())))

public:
    static constexpr std::string_view AssetMenuName = "Game/AvatarPartCategory";

    AvatarPartCategory() = default;
    AvatarPartCategory(const AvatarPartCategory&) = default;

    // For code-built content.
    void SetAssets(std::vector<Platform::Ref<Platform::EngineObject>> assets) { _assets = std::move(assets); }
};

// One row of the level table.
struct AvatarLevel {
    PLATFORM_STRUCT(AvatarLevel, "Parlorama", PLATFORM_FIELD(Level), PLATFORM_FIELD(Experience), PLATFORM_FIELD(Awards))

    std::int32_t Level = 0;
    // The experience needed to leave the previous position's level (see PlayerModel).
    std::int64_t Experience = 0;
    // The parts won on reaching Level.
    std::vector<Platform::Ref<AvatarPartDescription>> Awards;
};

struct AvatarPartColors {
    PLATFORM_STRUCT(AvatarPartColors, "Parlorama", PLATFORM_FIELD(Part), PLATFORM_FIELD(BorderColor))

    AvatarPart Part = AvatarPart::Hat;
    Platform::Color BorderColor;
};

class AvatarDescription final : public Platform::DataAssetT<AvatarDescription> {
    PLATFORM_CLASS(AvatarDescription, "Parlorama", PLATFORM_FIELD(AvatarSceneNode), PLATFORM_FIELD(AvatarLevels),
                   PLATFORM_FIELD(PartsCustomizations), PLATFORM_FIELD(PartColors))

public:
    static constexpr std::string_view AssetMenuName = "Descriptions/Avatar";
    static constexpr std::string_view AssetFileName = "Avatar";

    AvatarDescription() = default;
    AvatarDescription(const AvatarDescription&) = default;

    Kestrel::Engine::SceneNodeReference AvatarSceneNode;
    std::vector<AvatarLevel> AvatarLevels;
    Platform::Ref<AvatarPartCategory> PartsCustomizations;
    std::vector<AvatarPartColors> PartColors;

    // The Level of the last row; 0 without rows.
    std::int32_t MaxLevel() const noexcept { return AvatarLevels.empty() ? 0 : AvatarLevels.back().Level; }
};

}  // namespace Parlorama
