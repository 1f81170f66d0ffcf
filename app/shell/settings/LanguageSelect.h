#pragma once
// The parents' language list: one flag with its name per language that both the localizer and
// the flag list know, in the localizer's order, the current one framed in yellow. The list is a
// window of its own above the settings window, which owns its controller and acts on its events.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/components/localization/LocalizationConfig.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "framework/ui/windows/ControllerBase.h"
#include "framework/ui/windows/SceneInformerBase.h"
#include "platform/engine/Color.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Dictionary.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Members.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Parlorama {

class LanguageSelectItemInformer : public Platform::ComponentT<LanguageSelectItemInformer, Corvane::Informers::SceneInformerBase> {
    PLATFORM_CLASS(LanguageSelectItemInformer, "Parlorama", PLATFORM_FIELD(_button, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_icon, PLATFORM_PRIVATE), PLATFORM_FIELD(_text, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_borderImage, PLATFORM_PRIVATE))

public:
    LanguageSelectItemInformer() = default;
    LanguageSelectItemInformer(const LanguageSelectItemInformer&) = default;

    Platform::Button* Button() const noexcept { return _button.Get(); }
    Platform::Image* Icon() const noexcept { return _icon.Get(); }
    Kestrel::Engine::Localization::LocalizedRichTextLabel* Text() const noexcept { return _text.Get(); }
    Platform::Image* BorderImage() const noexcept { return _borderImage.Get(); }

    // What the editor sets.
    void Set(Platform::Button* button, Platform::Image* icon, Kestrel::Engine::Localization::LocalizedRichTextLabel* text,
             Platform::Image* border) {
        _button = button;
        _icon = icon;
        _text = text;
        _borderImage = border;
    }

private:
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _text;
    Platform::Ref<Platform::Image> _borderImage;
};

class LanguageSelectViewInformer : public Platform::ComponentT<LanguageSelectViewInformer, Corvane::Informers::SceneInformerBase> {
    PLATFORM_CLASS(LanguageSelectViewInformer, "Parlorama", PLATFORM_FIELD(_backButton, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_itemTemplate, PLATFORM_PRIVATE), PLATFORM_FIELD(_itemsPanel, PLATFORM_PRIVATE),
                   PLATFORM_FIELD(_titleMessageText, PLATFORM_PRIVATE))

public:
    static constexpr std::string_view TemplatePath = "Blueprints/UI/Views/LanguageSelectView";

    LanguageSelectViewInformer() = default;
    LanguageSelectViewInformer(const LanguageSelectViewInformer&) = default;

    Platform::Button* BackButton() const noexcept { return _backButton.Get(); }
    Platform::SceneNode* ItemTemplate() const noexcept { return _itemTemplate.Get(); }
    Platform::RectTransform* ItemsPanel() const noexcept { return _itemsPanel.Get(); }
    Kestrel::Engine::Localization::LocalizedRichTextLabel* TitleMessageText() const noexcept { return _titleMessageText.Get(); }

    void Set(Platform::Button* back, Platform::SceneNode* itemTemplate, Platform::RectTransform* itemsPanel,
             Kestrel::Engine::Localization::LocalizedRichTextLabel* title) {
        _backButton = back;
        _itemTemplate = itemTemplate;
        _itemsPanel = itemsPanel;
        _titleMessageText = title;
    }

private:
    Platform::Ref<Platform::Button> _backButton;
    Platform::Ref<Platform::SceneNode> _itemTemplate;
    Platform::Ref<Platform::RectTransform> _itemsPanel;
    Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel> _titleMessageText;
};

class LanguageSelectController : public Corvane::Informers::ControllerBase<LanguageSelectViewInformer> {
    PLATFORM_CLASS(LanguageSelectController, "Parlorama")

public:
    explicit LanguageSelectController(LanguageSelectViewInformer& view);
    // A controller that owns itself through the returned pointer (its handlers hold it weakly).
    static std::shared_ptr<LanguageSelectController> Create(LanguageSelectViewInformer& view);

    Platform::Event<> BackButtonClicked;
    Platform::Event<const std::string&> LanguageSelected;

    // Builds the list and shows the view.
    void Initialize(const Brindlewick::Lib::Localization::LocalizationConfig* config, const std::string& selectedLanguage,
                    const std::vector<std::string>& languages);
    using ControllerBase::Initialize;
    static const Brindlewick::Lib::Localization::LocalizedFlags* GetFlag(const Brindlewick::Lib::Localization::LocalizationConfig* config,
                                                                         std::string_view language);
    void OnLanguageSelected(const std::string& language);
    // Moves the items panel sideways so that the item, with 15 % of its width to spare on the
    // right, is within the view.
    void FocusOn(const LanguageSelectItemInformer& item);
    void Show();
    void Hide();
    // Hides the view, then destroys its node.
    void Close();
    void InformerOnUpdate() {}

    const Platform::Dictionary<std::string, Platform::Ref<LanguageSelectItemInformer>>& Items() const noexcept { return _items; }
    LanguageSelectItemInformer* FocusedItem() const noexcept { return _focusLanguageSelectInformer.Get(); }

private:
    Platform::Dictionary<std::string, Platform::Ref<LanguageSelectItemInformer>> _items;
    Platform::Ref<Brindlewick::Lib::Localization::LocalizationConfig> _localizationConfig;
    Platform::Ref<LanguageSelectItemInformer> _focusLanguageSelectInformer;
};

}  // namespace Parlorama
