/*
 * Builds one menu item from its template on the first Redraw and on later calls only switches its
 * look between selected and unselected. The creation step wires the button, title and icon once,
 * then falls through to the styling code, so the first call also leaves the item in the right
 * state. A click changes nothing here: it sends the tab name through Signals. OnDispose destroys
 * the item that Redraw made.
 */
#include "framework/services/profile/ProfileMenuItem.h"

#include <utility>

#include "platform/engine/EngineObject.h"
#include "platform/runtime/Exceptions.h"

namespace Corvane::Playforge::Profile {

ProfileMenuItemWidgetPresenter::ProfileMenuItemWidgetPresenter(MenuItemWidgetPresenterArgs args) : _args(std::move(args)) {}

ProfileMenuItemWidgetPresenter::ProfileMenuItemWidgetPresenter(const ProfileMenuItemDescription& description)
    : _args{description.TabName, description.Blueprint, description.Icon, description.TitleTid} {}

void ProfileMenuItemWidgetPresenter::Redraw(bool tabSelected) {
    if (!_sceneNode) {
        if (GroupPresenter == nullptr) throw Platform::InvalidOperationException("The menu item belongs to no group");
        Platform::SceneNode& item = GroupPresenter->Instantiate(_args.Blueprint.Value());
        // Kept before the component check, so that OnDispose can still destroy the item if the
        // check throws.
        _sceneNode = &item;
        auto* hierarchy = item.GetComponent<ProfileMenuItemWidgetHierarchy>();
        if (hierarchy == nullptr)
            throw Platform::InvalidOperationException("The menu item's template has no ProfileMenuItemWidgetHierarchy");
        _hierarchy = hierarchy;
        if (Platform::Button* button = hierarchy->Button.Get()) button->onClick.AddListener([this] { OnClicked(); });
        if (auto* title = hierarchy->TitleLocalizedText.Get()) title->SetKey(_args.TitleTid);
        if (Platform::Image* icon = hierarchy->IconImage.Get()) icon->SetSprite(_args.Icon.Get());
    }
    ProfileMenuItemWidgetHierarchy* hierarchy = _hierarchy.Get();
    if (hierarchy == nullptr) return;
    const auto show = [](const Platform::Ref<Platform::SceneNode>& node, bool visible) {
        if (Platform::SceneNode* n = node.Get()) n->SetActive(visible);
    };
    show(hierarchy->Title, tabSelected);
    show(hierarchy->MiddleDivider, tabSelected);
    show(hierarchy->SelectedBackground, tabSelected);
    show(hierarchy->DeselectedBackground, !tabSelected);
    if (Platform::HorizontalLayoutGroup* layout = hierarchy->HorizontalLayoutGroup.Get()) {
        Platform::RectOffset padding = layout->padding();
        // Only the top side differs, 0 when selected and 13 when not; the other sides keep the
        // values read from the layout.
        padding.top = tabSelected ? 0 : DeselectedTopPadding;
        layout->SetPadding(padding);
    }
    if (Platform::Image* icon = hierarchy->IconImage.Get())
        icon->SetColor(tabSelected ? hierarchy->ColorSelected : hierarchy->ColorDeselected);
}

// Sends the name and leaves the drawing to Redraw. Without Signals the click does nothing.
void ProfileMenuItemWidgetPresenter::OnClicked() {
    if (Signals) Signals->SendTabSelected(_args.TabName);
}

void ProfileMenuItemWidgetPresenter::OnDispose() {
    if (Platform::SceneNode* item = _sceneNode.Get()) Platform::EngineObject::Destroy(item);
    _sceneNode = nullptr;
    _hierarchy = nullptr;
}

}  // namespace Corvane::Playforge::Profile
