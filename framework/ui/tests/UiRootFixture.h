/*
 * Builds the scene, texts and services that the window and notice tests start from, and gives them
 * helpers to make templates, open windows and tap the screen. A derived SetUp calls this one
 * first, then registers its templates and adds its services, and calls InitializeLayer when all of
 * them are in place. Template helpers register what they build in Resources under a path, which
 * has to happen before a service or window asks for that path. The scene objects are shared
 * through plain pointers, the UI root and the orientation service through shared pointers that the
 * container holds too.
 */
#pragma once
// Shared by the UI root, confirm window and notice tests: an 800 x 600 overlay canvas with the
// three panels and the cover (on top), an event system, the UI root and the orientation service
// in an initialized "Permanent" layer, localized texts from a scripted provider, and templates of
// the confirm and notification windows built by code.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/localization/LocalizedRichTextLabel.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/tests/LocalizationTestSupport.h"
#include "framework/ui/FrameworkUiModule.h"
#include "framework/ui/notices/UiNotifications.h"
#include "framework/ui/windows/ConfirmWindow.h"
#include "framework/ui/windows/UIController.h"
#include "framework/ui/windows/UiOrientationService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/SceneNode.h"
#include "platform/engine/Screen.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/runtime/TypeRegistry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichTextLabel.h"

namespace Corvane::UI::Testing {

using Kestrel::Engine::Localization::LocalizedRichTextLabel;
using Kestrel::Engine::Localization::Localizator;
using Kestrel::Service::ServiceContainer;

// SetUp adds the services but does not initialize the layer, so a derived fixture can still add
// its own.
class UiRootTest : public Kestrel::Engine::Localization::Testing::LocalizationTest {
protected:
    using Root = UIControllerBase<UIInformerBase>;

    void SetUp() override {
        // The localization base goes first, and the container and the modules are then emptied
        // before the framework types are registered. The components below are created only after
        // that.
        LocalizationTest::SetUp();
        ServiceContainer::Reset();
        Platform::ResetModules();
        RegisterFrameworkModules();
        scripted = &Platform::DataAsset::Create<Kestrel::Engine::Localization::Testing::ScriptedProvider>();
        scripted->names = {"English"};
        // The texts are copied here. A test body runs later, so it has to change scripted->texts
        // and not the member texts to have an effect.
        scripted->texts["English"] = texts;
        UseProviders({scripted});
        // The provider needs its language and texts before this call, which selects "English" from
        // it.
        Localizator::Initialize("English");

        Platform::Screen::SetResolution(800, 600);
        Platform::SceneNode& rootNode = Platform::SceneNode::Create("UIRoot");
        rootNode.AddComponent<Platform::Canvas>();
        scaler = &rootNode.AddComponent<Platform::CanvasScaler>();
        scaler->referenceResolution = Platform::Vector2(1920, 1080);
        scaler->matchWidthOrHeight = 0.25f;
        rootNode.AddComponent<Platform::GraphicRaycaster>();
        // Taken only after the Canvas is added, since nothing here gives the node a RectTransform
        // explicitly.
        Platform::RectTransform& rootRect = *Platform::AsRectTransform(rootNode.transform());
        hud = &Rect("HUD", {800, 600}, &rootRect);
        foreground = &Rect("Foreground", {800, 600}, &rootRect);
        front = &Rect("Front", {800, 600}, &rootRect);
        // The cover has to stay the last child: later siblings are drawn over earlier ones, and it
        // must lie above all three panels.
        cover = &Rect("Fadeout", {800, 600}, &rootRect).sceneNode().AddComponent<Platform::Image>();
        view = &rootNode.AddComponent<UIInformerBase>();
        // The view gets its parts before the UI root is made from it below.
        view->Set(0.5f, *hud, *foreground, *front, *cover, *scaler);
        Platform::SceneNode::Create("EventSystem").AddComponent<Platform::EventSystem>();

        ui = std::make_shared<Root>(*view);
        orientation = std::make_shared<UiOrientationService>();
        ServiceContainer::Add<Root>("Permanent", ui);
        ServiceContainer::Add<UiOrientationService>("Permanent", orientation);
        Platform::Engine::RunFrame(0.02f);
    }
    void TearDown() override {
        // Services go first, as the UI root refers to scene objects, and the localization base
        // goes last, in reverse of SetUp.
        ServiceContainer::Reset();
        Platform::ResetModules();
        // Undoes the resolution set in SetUp or by a test, so that it does not reach the next one.
        Platform::Screen::Reset();
        LocalizationTest::TearDown();
    }

    // To be called once the test has added its services and templates; windows that services open
    // on initialization appear here.
    void InitializeLayer() { ServiceContainer::InitializeLayer("Permanent"); }

    // Makes a node with a RectTransform of the given size; a null parent leaves it at the top
    // level. When building a template, pass asTemplate for every node in it, children included, as
    // all the helpers below do.
    static Platform::RectTransform& Rect(const std::string& name, Platform::Vector2 size, Platform::Transform* parent,
                                         bool asTemplate = false) {
        Platform::SceneNode& node = asTemplate ? Platform::SceneNode::CreateTemplate(name) : Platform::SceneNode::Create(name);
        Platform::RectTransform& rect = node.AddComponent<Platform::RectTransform>();
        // With false the node keeps its local values and is not adjusted to hold its place in the
        // world.
        if (parent != nullptr) rect.SetParent(parent, false);
        rect.SetSizeDelta(size);
        return rect;
    }

    // A button with a localized label, as the templates have them.
    static Platform::Button& TemplateButton(const std::string& name, Platform::Transform& parent, bool withLabel = true) {
        Platform::RectTransform& rect = Rect(name, {100, 40}, &parent, true);
        rect.sceneNode().AddComponent<Platform::Image>();
        Platform::Button& button = rect.sceneNode().AddComponent<Platform::Button>();
        if (withLabel) {
            // The label is a child node that carries both the plain text and the localized
            // component, so a search below the button finds either.
            Platform::RectTransform& label = Rect("Label", {100, 40}, &rect, true);
            label.sceneNode().AddComponent<Platform::RichTextLabel>();
            label.sceneNode().AddComponent<LocalizedRichTextLabel>();
        }
        return button;
    }

    // The confirm window's template at path; the close button has no label.
    static ConfirmWindowInformer& ConfirmTemplate(const std::string& path, const std::string& name = "ConfirmView") {
        Platform::RectTransform& root = Rect(name, {400, 300}, nullptr, true);
        ConfirmWindowInformer& informer = root.sceneNode().AddComponent<ConfirmWindowInformer>();
        ConfirmWindowInformer::Parts parts;
        parts.caption = &Rect("Caption", {400, 40}, &root, true).sceneNode().AddComponent<Platform::RichTextLabel>();
        parts.message = &Rect("Message", {400, 100}, &root, true).sceneNode().AddComponent<Platform::RichTextLabel>();
        Platform::RectTransform& iconPanel = Rect("IconPanel", {64, 64}, &root, true);
        parts.iconPanel = &iconPanel.sceneNode();
        parts.iconImage = &Rect("Icon", {64, 64}, &iconPanel, true).sceneNode().AddComponent<Platform::Image>();
        parts.ok = &TemplateButton("Ok", root);
        parts.confirm = &TemplateButton("Confirm", root);
        parts.cancel = &TemplateButton("Cancel", root);
        parts.close = &TemplateButton("Close", root, false);
        // Found inside the Confirm button, so that button has to be built with its label; without
        // one this would be null.
        parts.confirmLabel = parts.confirm->GetComponentInChildren<LocalizedRichTextLabel>(true);
        // Built without the localized label, because its text is the plain one added next, as the
        // only entry in the list.
        parts.customConfirm = &TemplateButton("CustomConfirm", root, false);
        parts.customConfirmTexts = {&Rect("CustomText", {100, 40}, &parts.customConfirm->transform(), true)
                                         .sceneNode()
                                         .AddComponent<Platform::RichTextLabel>()};
        parts.text = &TemplateButton("Text", root, false);
        // The parts are set before the template is registered, so whoever loads it finds it
        // complete.
        informer.SetParts(parts);
        Platform::Resources::Register(path, root.sceneNode());
        return informer;
    }

    // A confirm window opened with the registered template (registered on first use).
    std::shared_ptr<ConfirmWindowController> ShowModal(std::optional<std::string> title, std::optional<std::string> message,
                                                       std::vector<ConfirmWindowButton> buttons,
                                                       std::optional<MessageParams> params = std::nullopt,
                                                       WindowIconType icon = WindowIconType::None) {
        // Checked by informer type, so a second call does not register again, and a test that has
        // set its own source beforehand keeps it.
        if (!ui->PrototypeSources().contains(&Platform::TypeOf<ConfirmWindowInformer>())) {
            ConfirmTemplate("Blueprints/UI/Views/ConfirmView");
            ui->RegisterDefaultInformerSource<ConfirmWindowInformer>("Blueprints/UI/Views/ConfirmView");
        }
        // Filled by the callback during the call below; it stays null if no window was handed over
        // by then, so callers should check it.
        std::shared_ptr<ConfirmWindowController> made;
        ui->BeginShowModal(std::move(title), std::move(message), buttons,
                           [&made](const std::shared_ptr<ConfirmWindowController>& c) { made = c; }, std::nullopt, icon,
                           std::move(params));
        return made;
    }

    // The notification window's template at path: a toast template and the top bar with its
    // three parameter sets (landscape 30/10, portrait tablet 40/20, portrait phone 50/30).
    static UiNotificationWindowInformer& NotificationTemplate(const std::string& path) {
        Platform::RectTransform& root = Rect("UiNotificationView", {800, 600}, nullptr, true);
        // The canvas is disabled in the template, so a window made from it does not start out with
        // an enabled one.
        root.sceneNode().AddComponent<Platform::Canvas>().SetEnabled(false);
        UiNotificationWindowInformer& informer = root.sceneNode().AddComponent<UiNotificationWindowInformer>();
        informer.Canvas = root.sceneNode().GetComponent<Platform::Canvas>();

        Platform::RectTransform& toast = Rect("Toast", {300, 60}, &root, true);
        ToastNotificationHierarchy& toastParts = toast.sceneNode().AddComponent<ToastNotificationHierarchy>();
        toastParts.PanelCanvasGroup = &toast.sceneNode().AddComponent<Platform::CanvasGroup>();
        toastParts.Text = &Rect("Text", {300, 60}, &toast, true).sceneNode().AddComponent<Platform::RichTextLabel>();
        // The toast lies inside the window template and serves as the pattern for each toast
        // shown.
        informer.ToastBlueprint = &toast.sceneNode();

        Platform::RectTransform& bar = Rect("TopBar", {800, 80}, &root, true);
        TopNotificationHierarchy& barParts = bar.sceneNode().AddComponent<TopNotificationHierarchy>();
        barParts.VerticalLayoutGroup = &bar.sceneNode().AddComponent<Platform::VerticalLayoutGroup>();
        Platform::RectTransform& message = Rect("Message", {700, 80}, &bar, true);
        // Both components sit on one node: Message takes the key, such as "login.error", and
        // MessageText shows the result, "Wrong code", and carries the font size.
        barParts.MessageText = &message.sceneNode().AddComponent<Platform::RichTextLabel>();
        barParts.Message = &message.sceneNode().AddComponent<LocalizedRichTextLabel>();
        barParts.CloseButton = &TemplateButton("Close", bar, false);
        // Each pair is the font size and then the padding, which the tests read back at the top
        // and bottom. Landscape has one set for phones and tablets alike.
        barParts.LandscapeVisualParameters = {30, 10};
        barParts.PortraitTabletVisualParameters = {40, 20};
        barParts.PortraitPhoneVisualParameters = {50, 30};
        informer.TopNotificationHierarchy = &barParts;
        Platform::Resources::Register(path, root.sceneNode());
        return informer;
    }

    // Turns an offset from the screen centre into a pixel: (0, 0) gives (400, 300) and (100, -50)
    // gives (500, 250). It holds only for the 800 x 600 screen of SetUp.
    static Platform::Vector2 Pixel(Platform::Vector2 at) { return Platform::Vector2(400, 300) + at; }
    // Press and release each get their own frame, so the event system sees the button go down
    // before it goes up. One tap therefore moves the time on by 0.04 s.
    static void Tap(Platform::Vector2 pixel) {
        Platform::InputDriver::Press(0, pixel);
        Platform::Engine::RunFrame(0.02f);
        Platform::InputDriver::Release(0, pixel);
        Platform::Engine::RunFrame(0.02f);
    }

    // Some entries exist for their placeholders: "count" takes two numbered values, "connection" a
    // named one, and "broken" has a brace that is never closed, for the case where formatting
    // fails.
    std::map<std::string, std::string> texts = {
        {"title", "Title"},
        {"message", "Message"},
        {"connection", "Id {UserId}"},
        {"userIdCaption", "{UserId}"},
        {"chain", "{a}"},
        {"count", "{0} of {1}"},
        {"broken", "{0} of {"},
        {"ok", "OK {0}"},
        {"login.error", "Wrong code"},
        {"other.error", "No network"},
    };
    // These pointers are set in SetUp and do not own anything; they are valid only while the scene
    // of the current test stands.
    Kestrel::Engine::Localization::Testing::ScriptedProvider* scripted = nullptr;
    Platform::CanvasScaler* scaler = nullptr;
    Platform::RectTransform* hud = nullptr;
    Platform::RectTransform* foreground = nullptr;
    Platform::RectTransform* front = nullptr;
    Platform::Image* cover = nullptr;
    UIInformerBase* view = nullptr;
    // Shared with the container, so a test can still reach the object after the container has been
    // reset.
    std::shared_ptr<Root> ui;
    std::shared_ptr<UiOrientationService> orientation;
};

}  // namespace Corvane::UI::Testing
