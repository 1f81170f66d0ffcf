/*
 * Fills a language list view and reports the user's presses through two events. Initialize empties
 * the items panel, clones the item template for the languages that have flags, and ties each
 * clone's button to LanguageSelected. The button handlers reach the controller through a weak
 * pointer to its owner, so a controller has to come from Create, which binds that owner, before
 * Initialize is called. Show, Hide and Close act on the view's node and do nothing when the view
 * is gone.
 */
#include "app/shell/settings/LanguageSelect.h"

#include "foundation/engine/EngineUtil.h"
#include "platform/engine/EngineObject.h"

namespace Parlorama {

namespace {

using Brindlewick::Lib::Localization::LocalizationConfig;
using Brindlewick::Lib::Localization::LocalizedFlags;

}  // namespace

LanguageSelectController::LanguageSelectController(LanguageSelectViewInformer& view) : ControllerBase(view) {}

std::shared_ptr<LanguageSelectController> LanguageSelectController::Create(LanguageSelectViewInformer& view) {
    auto controller = std::make_shared<LanguageSelectController>(view);
    // Initialize copies this owner into its button handlers as a weak pointer. Without the binding
    // the pointer could not be locked and presses would raise no event.
    controller->BindOwner(controller);
    return controller;
}

void LanguageSelectController::Initialize(const LocalizationConfig* config, const std::string& selectedLanguage,
                                          const std::vector<std::string>& languages) {
    LanguageSelectViewInformer& view = InformerRef();
    // The controller may go before its view: the handlers hold it weakly.
    const std::weak_ptr<IController> self = SharedOwner();
    if (Platform::Button* back = view.BackButton())
        back->onClick.AddListener([this, self] {
            if (const auto keep = self.lock()) BackButtonClicked.Invoke();
        });

    Platform::SceneNode* itemTemplate = view.ItemTemplate();
    // The template stays hidden and only serves as the source of clones; a clone is switched on
    // once its text and icon are set.
    if (itemTemplate != nullptr) itemTemplate->SetActive(false);
    Platform::RectTransform* panel = view.ItemsPanel();
    if (panel != nullptr) Kestrel::Engine::EngineUtil::DestroyAllChildren(*panel);
    if (auto* title = view.TitleMessageText()) title->SetKey("LanguageSelect_Title");
    _localizationConfig = const_cast<LocalizationConfig*>(config);
    _items.Clear();
    _focusLanguageSelectInformer = nullptr;

    for (const std::string& language : languages) {
        const LocalizedFlags* flag = GetFlag(config, language);
        // A language without flags gets no row. A null config gives no flags for any language, so
        // the list stays empty, yet the view is still shown at the end.
        if (flag == nullptr || itemTemplate == nullptr || panel == nullptr) continue;
        Platform::SceneNode& node = Kestrel::Engine::EngineUtil::Clone(*itemTemplate, panel, true);
        auto* item = node.GetComponent<LanguageSelectItemInformer>();
        if (item == nullptr) {
            // A clone without the item component could not be filled, so it is removed rather than
            // left as a blank child of the panel.
            Platform::EngineObject::Destroy(node);
            continue;
        }
        if (Platform::Button* button = item->Button())
            button->onClick.AddListener([this, self, language] {
                if (const auto keep = self.lock()) LanguageSelected.Invoke(language);
            });
        if (auto* text = item->Text()) text->SetKey("LanguageSelect_" + language);
        if (Platform::Image* icon = item->Icon()) icon->SetSprite(flag->Sprite.Get());
        node.SetActive(true);
        _items.Set(language, Platform::Ref<LanguageSelectItemInformer>(item));
        if (language == selectedLanguage) {
            // When selectedLanguage has no row, the reference stays null from the reset above and
            // no border is coloured.
            _focusLanguageSelectInformer = item;
            if (Platform::Image* border = item->BorderImage()) border->SetColor(Platform::Color::yellow);
        }
    }
    view.sceneNode().SetActive(true);
}

const LocalizedFlags* LanguageSelectController::GetFlag(const LocalizationConfig* config, std::string_view language) {
    return config != nullptr ? config->FindFlags(language) : nullptr;
}

void LanguageSelectController::OnLanguageSelected(const std::string& language) { LanguageSelected.Invoke(language); }

void LanguageSelectController::FocusOn(const LanguageSelectItemInformer& item) {
    const auto* itemRect = dynamic_cast<const Platform::RectTransform*>(&item.transform());
    const auto* viewRect = dynamic_cast<const Platform::RectTransform*>(&InformerRef().transform());
    Platform::RectTransform* panel = InformerRef().ItemsPanel();
    if (itemRect == nullptr || viewRect == nullptr || panel == nullptr) return;
    const auto itemCorners = itemRect->WorldCorners();
    const auto viewCorners = viewRect->WorldCorners();
    const float left = itemCorners[0].x;
    const float right = itemCorners[2].x;
    // With an item from x 900 to 1000 and a view ending at 950, extended is 1015 and the panel
    // moves by 950 - 1015 = -65. An item that already fits leaves the panel where it is.
    const float extended = right + 0.15f * (right - left);
    const float viewRight = viewCorners[2].x;
    if (extended < viewRight) return;
    Platform::Vector3 position = panel->position();
    position.x += viewRight - extended;
    panel->SetPosition(position);
}

void LanguageSelectController::Show() {
    if (auto* view = Informer()) view->sceneNode().SetActive(true);
}

void LanguageSelectController::Hide() {
    if (auto* view = Informer()) view->sceneNode().SetActive(false);
}

void LanguageSelectController::Close() {
    Hide();
    if (auto* view = Informer()) Platform::EngineObject::Destroy(view->sceneNode());
}

}  // namespace Parlorama
