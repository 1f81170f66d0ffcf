#pragma once
// The base data asset of a content item shown in lists (stories, cartoons, songs): id, place in
// lists, text ids, cover and two badges. The video theater's items derive from it and answer
// Type from a field of their own.

#include <string>

#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

class ItemData : public Platform::DataAssetT<ItemData> {
    PLATFORM_CLASS(ItemData, "Corvane.Services", PLATFORM_BASE(Platform::DataAsset), PLATFORM_FIELD(_id, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_order, PLATFORM_PRIVATE), PLATFORM_FIELD(_titleKey, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_descriptionKey, PLATFORM_PRIVATE), PLATFORM_FIELD(_cover, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(ComingSoon), PLATFORM_FIELD(IsNew), PLATFORM_FIELD(_type, PLATFORM_NAME("Type")))

public:
    enum class ItemType { None = 0, Story = 1, Cartoon = 2, Song = 3 };

    ItemData() = default;
    ItemData(const ItemData&) = default;

    int Id() const noexcept { return _id; }
    int Order() const noexcept { return _order; }
    const std::string& TitleKey() const noexcept { return _titleKey; }
    const std::string& DescriptionKey() const noexcept { return _descriptionKey; }
    Platform::Sprite* Cover() const noexcept { return _cover.Get(); }
    virtual ItemType Type() const { return _type; }

    bool ComingSoon = false;  // announced, not available yet
    bool IsNew = false;

private:
    int _id = 0;
    int _order = 0;
    std::string _titleKey;
    std::string _descriptionKey;
    Platform::Ref<Platform::Sprite> _cover;
    ItemType _type = ItemType::None;
};

PLATFORM_ENUM(ItemData::ItemType, "Corvane.Services.ItemData", None, Story, Cartoon, Song)

}  // namespace Corvane::Services
