/*
 * Carries menu data from editor assets to the screen. A description's tab name, template, icon and
 * title key are copied into the presenter's arguments, and the presenter instantiates the template
 * through its group and reaches the parts to restyle through the hierarchy component on it. The
 * tab name is the link to the rest of the window: TabName() returns it and a click sends it.
 */
#pragma once
// The tabbed window's menu items: editor-made descriptions (one per tab, gathered in a set in
// menu order) and the presenter that draws one item in its selected or unselected look.

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/services/profile/TabbedWindow.h"
#include "platform/engine/Color.h"
#include "platform/engine/Component.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Sprite.h"
#include "platform/runtime/Type.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"

namespace Corvane::Playforge::Profile {

// Made in the editor (menu "Data/Description/ProfileMenuItem", file "ProfileMenuItem").
class ProfileMenuItemDescription : public Platform::DataAssetT<ProfileMenuItemDescription> {
    PLATFORM_CLASS(ProfileMenuItemDescription, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::DataAsset),
                   PLATFORM_FIELD(TabName), PLATFORM_FIELD(Blueprint), PLATFORM_FIELD(Icon), PLATFORM_FIELD(TitleTid),
                   PLATFORM_FIELD(EnabledFromSettings))

public:
    static constexpr std::string_view AssetFileName = "ProfileMenuItem";

    ProfileMenuItemDescription() = default;
    ProfileMenuItemDescription(const ProfileMenuItemDescription&) = default;

    // The key of the tab, not the visible title, which comes from TitleTid.
    std::string TabName;
    // The item template. It must be set and must carry a ProfileMenuItemWidgetHierarchy, since the
    // presenter's first Redraw throws when that component is missing.
    Platform::Ref<Platform::SceneNode> Blueprint;
    Platform::Ref<Platform::Sprite> Icon;
    // Passed to the title label's SetKey, so it is a localization key and not finished text.
    std::string TitleTid;
    // Shown only when the server's account-window settings enable it.
    bool EnabledFromSettings = false;
};

// Made in the editor (menu "Data/Description/ProfileMenuItemSet", file "ProfileMenuItemSet").
class ProfileMenuItemSetDescription : public Platform::DataAssetT<ProfileMenuItemSetDescription> {
    PLATFORM_CLASS(ProfileMenuItemSetDescription, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::DataAsset),
                   PLATFORM_FIELD(Items))

public:
    static constexpr std::string_view AssetFileName = "ProfileMenuItemSet";

    ProfileMenuItemSetDescription() = default;
    ProfileMenuItemSetDescription(const ProfileMenuItemSetDescription&) = default;

    // References, so several sets can share one description.
    std::vector<Platform::Ref<ProfileMenuItemDescription>> Items;
};

// On the item template.
class ProfileMenuItemWidgetHierarchy : public Platform::ComponentT<ProfileMenuItemWidgetHierarchy> {
    PLATFORM_CLASS(ProfileMenuItemWidgetHierarchy, "Corvane.Playforge.Profile", PLATFORM_BASE(Platform::Behaviour),
                   PLATFORM_FIELD(SelectedBackground), PLATFORM_FIELD(DeselectedBackground), PLATFORM_FIELD(MiddleDivider),
                   PLATFORM_FIELD(Title), PLATFORM_FIELD(IconImage), PLATFORM_FIELD(TitleLocalizedText),
                   PLATFORM_FIELD(ColorSelected), PLATFORM_FIELD(ColorDeselected), PLATFORM_FIELD(Button),
                   PLATFORM_FIELD(HorizontalLayoutGroup))

public:
    ProfileMenuItemWidgetHierarchy() = default;
    ProfileMenuItemWidgetHierarchy(const ProfileMenuItemWidgetHierarchy&) = default;

    // Shown only while the tab is selected, as are MiddleDivider and Title; DeselectedBackground
    // is shown only while it is not. Redraw skips a reference that is not set.
    Platform::Ref<Platform::SceneNode> SelectedBackground;
    Platform::Ref<Platform::SceneNode> DeselectedBackground;
    Platform::Ref<Platform::SceneNode> MiddleDivider;
    Platform::Ref<Platform::SceneNode> Title;
    Platform::Ref<Platform::Image> IconImage;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> TitleLocalizedText;
    // Tints for the icon only. Both start as opaque white, so a template that sets neither shows
    // the same tint in both states.
    Platform::Color ColorSelected{1, 1, 1, 1};
    Platform::Color ColorDeselected{1, 1, 1, 1};
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::HorizontalLayoutGroup> HorizontalLayoutGroup;
};

// The part of a description that drawing needs; EnabledFromSettings is left out because the
// presenter does not read it. The constructor taking a description fills this by position, so the
// field order matters: TabName and TitleTid are both strings, and swapping them would still
// compile.
struct MenuItemWidgetPresenterArgs {
    std::string TabName;
    Platform::Ref<Platform::SceneNode> Blueprint;
    Platform::Ref<Platform::Sprite> Icon;
    std::string TitleTid;
};

// Made at the first broadcast whatever the selection; a click broadcasts its tab.
class ProfileMenuItemWidgetPresenter : public TabbedWindowWidgetPresenterBase {
public:
    static constexpr int DeselectedTopPadding = 13;

    explicit ProfileMenuItemWidgetPresenter(MenuItemWidgetPresenterArgs args);
    explicit ProfileMenuItemWidgetPresenter(const ProfileMenuItemDescription& description);

    const std::string& TabName() const override { return _args.TabName; }
    // Null until the first Redraw and again after disposal, and so is Hierarchy().
    Platform::SceneNode* SceneNode() const noexcept { return _sceneNode.Get(); }
    ProfileMenuItemWidgetHierarchy* Hierarchy() const noexcept { return _hierarchy.Get(); }

    // The item's button handler.
    void OnClicked();

protected:
    void Redraw(bool tabSelected) override;
    void OnDispose() override;

private:
    MenuItemWidgetPresenterArgs _args;
    // The instance made by Redraw and destroyed by OnDispose. While it is set, Redraw skips
    // creation, which keeps the click listener from being added a second time.
    Platform::Ref<Platform::SceneNode> _sceneNode;
    Platform::Ref<ProfileMenuItemWidgetHierarchy> _hierarchy;
};

}  // namespace Corvane::Playforge::Profile
