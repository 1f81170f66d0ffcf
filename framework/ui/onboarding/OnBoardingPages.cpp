/*
 * Runs the onboarding pages: name and age, level, school year, e-mail, a timed checklist, apps and
 * language. The Show methods here first hand the parameters to the base page, then reset the
 * page's state or rebuild its list. A choice is kept in the page and reported through
 * UserDoneSomethingCallback, and CollectData later writes it to the collected data under a text
 * key. List pages copy a blueprint item per entry and let delayed calls blink the copies in turn
 * until Hide or OnDestroy. Listeners and delayed calls hold the page by Platform::Ref and look it
 * up again when they run, so a late call finds no page and does nothing.
 */
#include "framework/ui/onboarding/OnBoardingPages.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>

#include "foundation/core/services/ServiceContainer.h"
#include "foundation/core/util/TextUtil.h"
#include "framework/services/parental/CallParentsService.h"
#include "framework/services/push/FirebaseService.h"
#include "framework/ui/emailsharing/EmailSharingView.h"
#include "platform/device/UrlOpener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineObject.h"
#include "platform/engine/Material.h"
#include "platform/engine/SceneNode.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"

namespace Corvane::UI {

namespace {

using Kestrel::Service::ServiceContainer;

std::string Bool(bool value) { return value ? "True" : "False"; }

// Binds each toggle's change, in order, to the page's handler of that index.
template <class Page>
void BindToggles(Page& page, const std::vector<Platform::Ref<Platform::Toggle>>& toggles, void (Page::*handler)(int, bool)) {
    const Platform::Ref<Page> self(&page);
    // An empty slot is skipped but keeps its index, so toggle 2 still maps to entry 2 of the
    // page's value table when slot 1 is empty.
    for (std::size_t i = 0; i < toggles.size(); ++i)
        if (Platform::Toggle* toggle = toggles[i].Get())
            toggle->onValueChanged.AddListener([self, handler, i](bool isOn) {
                if (Page* p = self.Get()) (p->*handler)(static_cast<int>(i), isOn);
            });
}

// Toggles and values are set as two separate lists, so their lengths can differ. With three
// values, index 2 gives the last one and index 3 throws "<name> has no value at index 3". The
// negative test has to come before the cast to size_t, which would turn -1 into a huge index.
int ValueAt(const std::vector<std::int32_t>& table, int index, const char* name) {
    if (index < 0 || index >= static_cast<int>(table.size()))
        throw Platform::ArgumentOutOfRangeException(std::string(name) + " has no value at index " + std::to_string(index));
    return table[static_cast<std::size_t>(index)];
}

void CallUserDone(const OnboardingPageShowParams& params) {
    if (params.UserDoneSomethingCallback) params.UserDoneSomethingCallback();
}

// Keeps two cases apart for whoever reads the data: an empty any means the page has no name field,
// while a present but empty string means the field was left blank.
std::any NameValue(const std::optional<std::string>& name) { return name ? std::any(*name) : std::any(); }

// Sends a valid address without the success window; the user moves on either way.
bool ShareIfValid(const std::string& address) {
    // An address that fails the check is skipped silently, and the result is true in both cases,
    // so the e-mail pages never hold the user back. Since CanCompletePage comes here, asking it is
    // not a pure query: each call with a valid address calls ShareEmail.
    if (Kestrel::TextUtil::IsValidEmail(address)) EmailSharingViewController::ShareEmail(address, [] {}, false);
    return true;
}

}  // namespace

// Compares bytes, not characters: U+200B takes three bytes in UTF-8, so "a", the space and "b"
// come in as five bytes and leave as "ab". Other multi-byte characters are copied byte by byte and
// stay whole, because a match can only begin at a lead byte. Near the end substr returns a shorter
// piece, which cannot match.
std::string WithoutZeroWidthSpaces(std::string_view text) {
    constexpr std::string_view zeroWidthSpace = "\xE2\x80\x8B";
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, zeroWidthSpace.size()) == zeroWidthSpace) {
            i += zeroWidthSpace.size();
            continue;
        }
        result.push_back(text[i++]);
    }
    return result;
}

// ---- Ages.

void OnboardingPageInformerAges::SetParts(std::vector<std::int32_t> ages, Platform::InputField* input,
                                          std::vector<Platform::Ref<Platform::Toggle>> toggles) {
    _ages = std::move(ages);
    _inputText = input;
    _ageToggles = std::move(toggles);
}

void OnboardingPageInformerAges::Awake() {
    BindToggles(*this, _ageToggles, &OnboardingPageInformerAges::AgeToggle);
}

std::optional<std::string> OnboardingPageInformerAges::ChildName() const {
    if (!_inputText) return std::nullopt;
    return WithoutZeroWidthSpaces(_inputText->text());
}

void OnboardingPageInformerAges::Show(OnboardingPageShowParams showParams) {
    OnboardingPageInformerBase::Show(std::move(showParams));
    // -1 stands for "no age chosen" and is what CollectData writes if no toggle is switched on
    // after this.
    _childAge = -1;
}

void OnboardingPageInformerAges::AgeToggle(int index, bool isOn) {
    // Switching a toggle off neither clears the age nor reports to the callback; the last age
    // switched on stays until another replaces it or Show resets it.
    if (!isOn) return;
    _childAge = ValueAt(_ages, index, "_ages");
    CallUserDone(ShowParams());
}

void OnboardingPageInformerAges::CollectData(OnBoardingCollectedData& data) {
    data["ChildName"] = NameValue(ChildName());
    data["ChildAge"] = _childAge;
}

// ---- Levels.

void OnboardingPageInformerLevels::SetParts(std::vector<std::int32_t> levels, std::vector<Platform::Ref<Platform::Toggle>> toggles) {
    _levels = std::move(levels);
    _levelToggles = std::move(toggles);
}

void OnboardingPageInformerLevels::Awake() {
    BindToggles(*this, _levelToggles, &OnboardingPageInformerLevels::LevelToggle);
}

void OnboardingPageInformerLevels::Show(OnboardingPageShowParams showParams) {
    OnboardingPageInformerBase::Show(std::move(showParams));
    // As with the age, -1 is collected when no level has been chosen since the page was shown.
    _childLevel = -1;
}

void OnboardingPageInformerLevels::LevelToggle(int index, bool isOn) {
    if (!isOn) return;
    // The value comes from the table, not from the toggle's position: with levels {1, 3, 5},
    // toggle 1 stores 3.
    _childLevel = ValueAt(_levels, index, "_levels");
    CallUserDone(ShowParams());
}

void OnboardingPageInformerLevels::CollectData(OnBoardingCollectedData& data) { data["ChildLevel"] = _childLevel; }

// ---- School year.

void OnboardingPageInformerQuillmeadCurriculum::SetParts(Platform::RichTextLabel* input, std::vector<Platform::Ref<Platform::Toggle>> toggles) {
    _inputText = input;
    _curriculumToggles = std::move(toggles);
}

void OnboardingPageInformerQuillmeadCurriculum::Awake() {
    // The position of a toggle in _curriculumToggles decides its meaning, so this order and the
    // order given to SetParts must change together.
    static constexpr UI::Curriculum order[] = {UI::Curriculum::PreReception, UI::Curriculum::Reception, UI::Curriculum::FirstGrade};
    const Platform::Ref<OnboardingPageInformerQuillmeadCurriculum> self(this);
    // The shorter list sets the limit: a fourth toggle would get no listener, and with two toggles
    // FirstGrade cannot be chosen.
    const std::size_t count = std::min(_curriculumToggles.size(), std::size(order));
    for (std::size_t i = 0; i < count; ++i)
        if (Platform::Toggle* toggle = _curriculumToggles[i].Get())
            toggle->onValueChanged.AddListener([self, value = order[i]](bool isOn) {
                if (auto* page = self.Get()) page->CurriculumToggle(value, isOn);
            });
}

std::optional<std::string> OnboardingPageInformerQuillmeadCurriculum::ChildName() const {
    if (!_inputText) return std::nullopt;
    // The name is read from a label here, not from an input field as on the ages page; a label
    // without text gives an empty name, not a missing one.
    return WithoutZeroWidthSpaces(_inputText->textOrEmpty());
}

void OnboardingPageInformerQuillmeadCurriculum::Show(OnboardingPageShowParams showParams) {
    OnboardingPageInformerBase::Show(std::move(showParams));
    _curriculum = UI::Curriculum::None;
}

void OnboardingPageInformerQuillmeadCurriculum::CurriculumToggle(UI::Curriculum value, bool isOn) {
    _curriculum = isOn ? value : UI::Curriculum::None;
    CallUserDone(ShowParams());
}

void OnboardingPageInformerQuillmeadCurriculum::CollectData(OnBoardingCollectedData& data) {
    data["ChildName"] = NameValue(ChildName());
    // Stored as the enum value's name, unlike age and level, which are stored as numbers. With
    // nothing chosen it is the name of None.
    data["Curriculum"] = Platform::EnumTraits<UI::Curriculum>::ToString(_curriculum);
}

// ---- Policy and e-mail.

void OnboardingPageInformerWithPolicy::OpenUrl(const std::string& url) {
    // The address is opened only from the first callback given to the parental gate. The lambda
    // keeps its own copy of url, since the caller's string may be gone by the time the gate calls
    // back.
    Kestrel::Service::ServiceContainer::GetService<Services::CallParentsService>("Permanent")
        .ShowParentalGate([url] { Platform::UrlOpener::Open(url); }, nullptr, nullptr, std::nullopt,
                          Services::CallParentsReference::Onboarding);
}

bool OnboardingPageInformerEmail::CanCompletePage() { return ShareIfValid(InputText()); }

bool OnboardingPageInformerEmailRichText::CanCompletePage() { return ShareIfValid(InputText()); }

// ---- Ending.

float OnboardingPageInformerEnding::PageDuration() const {
    float total = 0.0f;
    for (const ListItem& item : _items) total += item.Duration;
    return total;
}

void OnboardingPageInformerEnding::Show(OnboardingPageShowParams showParams) {
    OnboardingPageInformerBase::Show(std::move(showParams));
    _currentItemIndex = 0;
    // The checks must be hidden before StartItem, as each one is only ever faded up from its
    // present alpha; on a second showing they would otherwise still be visible.
    for (const ListItem& item : _items)
        if (Platform::CanvasGroup* check = item.CheckObject.Get()) check->SetAlpha(0.0f);
    if (_showPushRequest)
        if (auto* push = ServiceContainer::PermanentServices().TryGetService<Services::FirebaseService>())
            push->ShowPushRequestIfNeeded(Services::PushRequestSource::OnBoarding);
    StartItem(0);
}

// Waits for the item's duration, fades its check in and moves on to the next item without waiting
// for the fade. With durations of 1 and 2 s, the checks start to fade 1 s and 3 s after Show. The
// chain ends when index reaches the number of items, and _currentItemIndex then holds that number.
void OnboardingPageInformerEnding::StartItem(int index) {
    _currentItemIndex = index;
    if (index >= static_cast<int>(_items.size())) return;
    const Platform::Ref<OnboardingPageInformerEnding> self(this);
    // Showing the page again while a wait is pending would otherwise leave two chains running side
    // by side.
    _itemCall.Kill();
    _itemCall = Platform::Tweens::DelayedCall(
        _items[static_cast<std::size_t>(index)].Duration,
        [self, index] {
            OnboardingPageInformerEnding* page = self.Get();
            if (page == nullptr) return;
            if (Platform::CanvasGroup* check = page->_items[static_cast<std::size_t>(index)].CheckObject.Get()) {
                // The fade holds the check by its own Ref, as it can still be running when the
                // check or the page has been destroyed.
                const Platform::Ref<Platform::CanvasGroup> ref(check);
                Platform::Tweens::To<float>([ref] { return ref ? ref->alpha() : 0.0f; },
                                            [ref](float alpha) {
                                                if (Platform::CanvasGroup* g = ref.Get()) g->SetAlpha(alpha);
                                            },
                                            1.0f, CheckFadeSeconds)
                    .SetTarget(*check);
            }
            page->StartItem(index + 1);
        },
        true);
}

// ---- List item.

void OnboardingListItemInformer::SetParts(Platform::Image* icon,
                                          std::vector<Platform::Ref<Kestrel::Engine::Localization::LocalizedRichTextLabel>> texts,
                                          Platform::Toggle* toggle) {
    _icon = icon;
    _texts = std::move(texts);
    _toggle = toggle;
}

void OnboardingListItemInformer::Init(std::any value, SelectedAction onSelected) {
    _data = std::move(value);
    _onSelectedAction = std::move(onSelected);
    // Each copy gets its own material before the first SetBlinkPosition. The blink is written into
    // the icon's material, so items sharing one would all blink together.
    if (Platform::Image* icon = _icon.Get()) icon->SetMaterial(&Platform::Material::Create(icon->material()));
    SetBlinkPosition(0.0f);
    if (Platform::Toggle* toggle = _toggle.Get()) {
        // A copy brings the listeners of the item it was copied from.
        toggle->onValueChanged.RemoveAllListeners();
        const Platform::Ref<OnboardingListItemInformer> self(this);
        _toggleToken = toggle->onValueChanged.AddListener([self](bool isOn) {
            if (OnboardingListItemInformer* item = self.Get()) item->ToggleChanged(isOn);
        });
    }
}

void OnboardingListItemInformer::SetBlinkPosition(float position) {
    _blinkPosition = position;
    if (Platform::Image* icon = _icon.Get()) icon->material().SetFloat(BlinkProperty, position);
}

// Sweeps the position from 0 to 1 over duration seconds. A blink still running is stopped first,
// so that two tweens never write the same position.
void OnboardingListItemInformer::DoBlink(float duration) {
    StopBlink();
    SetBlinkPosition(0.0f);
    const Platform::Ref<OnboardingListItemInformer> self(this);
    _blinkTweener = Platform::Tweens::To<float>([self] { return self ? self->_blinkPosition : 0.0f; },
                                                [self](float position) {
                                                    if (OnboardingListItemInformer* item = self.Get()) item->SetBlinkPosition(position);
                                                },
                                                1.0f, duration)
                        .SetTarget(*this);
}

// Does not itself bring the position back to 0; the next DoBlink does that.
void OnboardingListItemInformer::StopBlink() { _blinkTweener.Kill(); }

void OnboardingListItemInformer::ToggleChanged(bool isOn) {
    // Passes on switching off as well as on, with the value given to Init, so the page's action
    // has to look at isOn if the difference matters to it.
    if (_onSelectedAction) _onSelectedAction(_data, isOn);
}

void OnboardingListItemInformer::OnDestroy() { StopBlink(); }

// ---- List pages.

void OnboardingListPageBase::ClearItems() {
    for (const auto& item : _items)
        if (OnboardingListItemInformer* live = item.Get()) {
            live->StopBlink();
            Platform::EngineObject::Destroy(live->sceneNode());
        }
    _items.clear();
}

// Returns null when the page has no blueprint; callers then end their loop, since no later entry
// could be made either.
OnboardingListItemInformer* OnboardingListPageBase::AddItem(std::any value, OnboardingListItemInformer::SelectedAction onSelected) {
    OnboardingListItemInformer* blueprint = _itemBlueprint.Get();
    if (blueprint == nullptr) return nullptr;
    // An earlier Show has left the blueprint hidden, and a copy takes over its active state, so it
    // must be on before Instantiate. Pages call HideBlueprint once the last item is made.
    blueprint->sceneNode().SetActive(true);
    auto& item = Platform::EngineObject::Instantiate(*blueprint, blueprint->transform().parent(), false);
    item.Init(std::move(value), std::move(onSelected));
    _items.emplace_back(&item);
    return &item;
}

void OnboardingListPageBase::HideBlueprint() {
    if (OnboardingListItemInformer* blueprint = _itemBlueprint.Get()) blueprint->sceneNode().SetActive(false);
}

void OnboardingListPageBase::UserDone() const { CallUserDone(ShowParams()); }

// Starts the cycle anew: a wait of _blinkTimout, then the first item. The index starts at -1
// because BlinkStep raises it before use.
void OnboardingListPageBase::BeginBlinking() {
    StopBlinking();
    _blinkItemIndex = -1;
    const Platform::Ref<OnboardingListPageBase> self(this);
    _blinkTimeoutTween = Platform::Tweens::DelayedCall(_blinkTimout, [self] { if (auto* page = self.Get()) page->BlinkStep(); }, true);
}

// One step of the endless cycle, each step scheduling the next. With three items the index runs 0,
// 1, 2 at intervals of _blinkItemTimeout; the step after that finds no item 3, sets the index back
// to -1 and waits _blinkTimout before item 0 blinks again. An empty list just keeps waiting.
void OnboardingListPageBase::BlinkStep() {
    ++_blinkItemIndex;
    float next = _blinkTimout;
    if (_blinkItemIndex >= 0 && _blinkItemIndex < static_cast<int>(_items.size())) {
        if (OnboardingListItemInformer* item = _items[static_cast<std::size_t>(_blinkItemIndex)].Get()) item->DoBlink(_blinkItemDuration);
        next = _blinkItemTimeout;
    } else {
        _blinkItemIndex = -1;
    }
    const Platform::Ref<OnboardingListPageBase> self(this);
    _blinkTimeoutTween = Platform::Tweens::DelayedCall(next, [self] { if (auto* page = self.Get()) page->BlinkStep(); }, true);
}

void OnboardingListPageBase::StopBlinking() {
    // The pending step goes first; left alive, it would start a new blink and schedule further
    // steps.
    _blinkTimeoutTween.Kill();
    for (const auto& item : _items)
        if (OnboardingListItemInformer* live = item.Get()) live->StopBlink();
}

void OnboardingListPageBase::Hide() {
    StopBlinking();
    OnboardingPageInformerBase::Hide();
}

void OnboardingListPageBase::OnDestroy() { StopBlinking(); }

// ---- Apps.

void OnboardingPageInformerApps::Show(OnboardingPageShowParams showParams) {
    OnboardingPageInformerBase::Show(std::move(showParams));
    ClearItems();
    const Platform::Ref<OnboardingPageInformerApps> self(this);
    for (std::size_t i = 0; i < _apps.size(); ++i) {
        const AppInfo& app = _apps[i];
        OnboardingListItemInformer* item = AddItem(i, [self](const std::any& value, bool isOn) {
            OnboardingPageInformerApps* page = self.Get();
            if (page == nullptr) return;
            // any_cast needs the exact type that was stored: AddItem was given the size_t index i,
            // so changing the type of i without this cast would make it throw.
            AppInfo& chosen = page->_apps.at(std::any_cast<std::size_t>(value));
            chosen.IsSelected = isOn;
            Platform::Debug::Log(chosen.GameId + " - " + Bool(isOn));
            page->UserDone();
        });
        if (item == nullptr) break;
        // Label order is fixed by the item blueprint: two labels take the title, the third the
        // description. The size checks allow a blueprint with fewer labels.
        const auto& texts = item->Texts();
        if (texts.size() > 0 && texts[0]) texts[0]->SetKey(app.TitleTid);
        if (texts.size() > 1 && texts[1]) texts[1]->SetKey(app.TitleTid);
        if (texts.size() > 2 && texts[2]) texts[2]->SetKey(app.DescriptionTid);
        if (Platform::Image* icon = item->Icon()) icon->SetSprite(app.Icon.Get());
    }
    // Hidden before centering, so that the blueprint does not take up room in the strip that
    // CenterItems measures.
    HideBlueprint();
    CenterItems();
    BeginBlinking();
}

// Centers a strip narrower than its surroundings by widening the side paddings of its layout
// group; a strip that fills or exceeds the outer width is left as it is. The strip is the
// blueprint's parent, and the outer width is that of the strip's own parent.
void OnboardingPageInformerApps::CenterItems() const {
    OnboardingListItemInformer* blueprint = _itemBlueprint.Get();
    if (blueprint == nullptr) return;
    Platform::Transform* container = blueprint->transform().parent();
    auto* strip = container != nullptr ? Platform::AsRectTransform(*container) : nullptr;
    auto* outer = strip != nullptr && strip->parent() != nullptr ? Platform::AsRectTransform(*strip->parent()) : nullptr;
    if (strip == nullptr || outer == nullptr) return;
    // The items were added just now; without a forced layout the widths read below would be those
    // from before.
    Platform::Canvas::ForceUpdateCanvases();
    const float stripWidth = strip->rect().width;
    const float outerWidth = outer->rect().width;
    if (stripWidth >= outerWidth) return;
    Platform::LayoutGroup* group = strip->sceneNode().GetComponent<Platform::LayoutGroup>();
    if (group == nullptr) return;
    const int difference = static_cast<int>(std::ceil(outerWidth - stripWidth));
    Platform::RectOffset padding = group->padding();
    // The strip's width already contains the present paddings, so they are added to the free space
    // before halving. An outer width of 1000, a strip of 700.4 and paddings of 20 and 20 give a
    // difference of 300 and (300 + 40) / 2 = 170 on each side.
    const int side = (difference + padding.left + padding.right) / 2;
    padding.left = side;
    padding.right = side;
    group->SetPadding(padding);
}

void OnboardingPageInformerApps::CollectData(OnBoardingCollectedData& data) {
    // Without a key name the page collects nothing. With one, the entry is written even when no
    // app is chosen, as an empty list.
    if (_collectDataKeyName.empty()) return;
    std::vector<std::string> chosen;
    for (const AppInfo& app : _apps)
        if (app.IsSelected) chosen.push_back(app.GameId);
    data[_collectDataKeyName] = std::move(chosen);
}

// ---- Language.

ILocalizationService* OnboardingPageInformerLanguage::LocalizationService() {
    return ServiceContainer::PermanentServices().TryGetService<ILocalizationService>();
}

void OnboardingPageInformerLanguage::Show(OnboardingPageShowParams showParams) {
    OnboardingPageInformerBase::Show(std::move(showParams));
    ClearItems();
    _selectedLanguage.clear();
    ILocalizationService* localization = LocalizationService();
    if (localization == nullptr) {
        Platform::Debug::LogError("OnBoarding. No localization service for the language page");
        // The blueprint has to be hidden on this way out too, or it would stay on the page as an
        // entry of its own.
        HideBlueprint();
        return;
    }
    const std::vector<std::string> languages = localization->SupportedLanguages();
    const std::string current = localization->CurrentLanguage();
    const Platform::Ref<OnboardingPageInformerLanguage> self(this);
    OnboardingListItemInformer* currentItem = nullptr;
    for (const std::string& language : languages) {
        OnboardingListItemInformer* item = AddItem(language, [self](const std::any& value, bool isOn) {
            OnboardingPageInformerLanguage* page = self.Get();
            if (page == nullptr) return;
            page->_selectedLanguage = std::any_cast<std::string>(value);
            Platform::Debug::Log(page->_selectedLanguage + " - " + Bool(isOn));
            page->UserDone();
        });
        if (item == nullptr) break;
        const auto& texts = item->Texts();
        if (!texts.empty() && texts[0]) texts[0]->SetKey(std::string(LanguageTidPrefix) + language);
        if (Platform::Image* icon = item->Icon()) icon->SetSprite(localization->GetIconByLanguage(language));
        if (language == current) currentItem = item;
    }
    HideBlueprint();
    if (currentItem != nullptr) {
        // Set directly, so that the current language counts as chosen even when its item has no
        // toggle.
        _selectedLanguage = current;
        if (Platform::Toggle* toggle = currentItem->ItemToggle()) toggle->SetIsOn(true);
        // Comes after HideBlueprint and after all items are in place, since both affect where the
        // item ends up.
        FocusOn(*currentItem);
    }
    BeginBlinking();
}

// Moves the strip left when the item, plus a margin of 15 % of its width, passes the view's right
// edge; an item beyond the left edge is not handled. With the item from 900 to 1100 and the view
// ending at 1000, limit is 1130, the strip moves by 130 and the item ends at 970, 30 inside the
// view.
void OnboardingPageInformerLanguage::FocusOn(OnboardingListItemInformer& item) const {
    Platform::RectTransform* strip = _itemPanelRectTransform.Get();
    Platform::RectTransform* view = _viewPanelRectTransform.Get();
    auto* itemRect = Platform::AsRectTransform(item.transform());
    if (strip == nullptr || view == nullptr || itemRect == nullptr) return;
    Platform::Canvas::ForceUpdateCanvases();
    // World corners run from bottom left clockwise, so 0 has the left edge and 2 the right one.
    const auto corners = itemRect->WorldCorners();
    const float left = corners[0].x;
    const float right = corners[2].x;
    const float limit = right + (right - left) * 0.15f;
    const float viewRight = view->WorldCorners()[2].x;
    if (limit < viewRight) return;
    Platform::Vector3 position = strip->position();
    position.x -= limit - viewRight;
    strip->SetPosition(position);
}

// Collecting also applies the choice: the language is handed to the localization service here, not
// when an item is tapped.
void OnboardingPageInformerLanguage::CollectData(OnBoardingCollectedData& data) {
    data["Language"] = _selectedLanguage;
    if (ILocalizationService* localization = LocalizationService()) localization->SetCurrentLanguage(_selectedLanguage);
}

}  // namespace Corvane::UI
