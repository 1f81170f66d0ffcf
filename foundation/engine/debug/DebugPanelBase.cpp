/*
 * Draws a tabbed panel in immediate mode, so each GUI pass rebuilds it from member state and
 * reacts to clicks on the spot. Control runs from the roll-out button through the frame-rate
 * measurement to the tabs, where a click changes the active group before the same loop decides
 * whether to call its Draw. The grid helpers serve such Draw callbacks: labels are read, the
 * layout returns a cell index, and the matching OnClick runs last. Callbacks may alter the groups
 * or buttons in use, so the code holds copies and rechecks indices around them.
 */
#include "foundation/engine/debug/DebugPanelBase.h"

#include <utility>

#include "foundation/core/services/LogUtil.h"
#include "foundation/engine/EngineUtil.h"
#include "foundation/engine/device/VersionInfo.h"
#include "platform/device/DeviceLocale.h"
#include "platform/engine/Color.h"
#include "platform/engine/Debug.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/gui/Gui.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/Exceptions.h"
#include "platform/runtime/Format.h"

namespace Kestrel::Engine {

using Platform::Gui;
using Platform::GuiLayout;
using Platform::GuiStyle;
using Platform::Rect;
using Platform::Vector2;

namespace {

struct Texts {
    std::optional<std::string> version;
    std::optional<std::string> revision;
};

// The static bool registers the reset hook once, on the first call, however many panels exist. The
// hook assigns an empty Texts in place, so references handed out by VersionText and RevisionText
// stay valid and merely become empty.
Texts& Shared() {
    static Texts texts;
    static const bool forgetOnReset = (Platform::FrameHooks::AddReset([] { texts = Texts(); }), true);
    static_cast<void>(forgetOnReset);
    return texts;
}

std::string Yellow(std::string text) { return LogUtil::Colored(std::move(text), Colors::yellow); }

std::string Switch(std::string text, bool isOn) {
    return LogUtil::Colored(std::move(text), isOn ? Platform::Color::green : Platform::Color::red);
}

// The labels of a list, read now.
std::vector<std::string> Labels(const DebugPanelBase::ButtonList& buttons) {
    std::vector<std::string> names;
    names.reserve(buttons.size());
    // A button without OnText still gets an empty label, because the chosen cell index is later
    // used as an index into the same button list.
    for (const DebugPanelBase::Button& b : buttons) names.push_back(b.OnText ? b.OnText() : std::string());
    return names;
}

// Runs the chosen button's OnClick; a list changed by the labels' callbacks may no longer hold it.
void Run(const DebugPanelBase::ButtonList& buttons, int chosen) {
    // The negative test must come first: -1 means no choice in this pass and would turn into a
    // huge index when cast.
    if (chosen < 0 || static_cast<std::size_t>(chosen) >= buttons.size()) return;
    // Copied before the call, since OnClick may clear or refill the very list that holds it, which
    // would destroy the function while it runs.
    const std::function<void()> onClick = buttons[static_cast<std::size_t>(chosen)].OnClick;
    if (onClick) onClick();
}

}  // namespace

// Groups, currentGroup_ and currentButtons_ are left to their defaults: no groups, null, and a new
// empty list of the copy's own. Until CreateCurrentContextMenuGroup is called on the copy, its
// SetCurrentContextButtons throws. A new data member has to be added here by hand or copies will
// silently start with its default.
DebugPanelBase::DebugPanelBase(const DebugPanelBase& other)
    : frameCount_(other.frameCount_),
      accumulatedRate_(other.accumulatedRate_),
      fps_(other.fps_),
      timeLeft_(other.timeLeft_),
      updateRate_(other.updateRate_),
      shown_(other.shown_),
      buttonStyle_(other.buttonStyle_),
      smallTextStyle_(other.smallTextStyle_),
      isList_(other.isList_),
      scrollPosition_(other.scrollPosition_) {}

const std::optional<std::string>& DebugPanelBase::VersionText() noexcept { return Shared().version; }
const std::optional<std::string>& DebugPanelBase::RevisionText() noexcept { return Shared().revision; }

void DebugPanelBase::SetVersion(std::string_view text) {
    Shared().version = "Ver:" + LogUtil::Colored(std::string(text), Colors::cyan);
}

void DebugPanelBase::InitializeBase() {
    VersionInfo::RevisionInfo record;
    if (const VersionInfo* info = VersionInfo::Instance()) {
        record = info->RevisionVersion;
    } else {
        Platform::Debug::LogWarning("[DebugPanelBase] No VersionInfo asset: the revision text shows an empty record");
    }
    const std::string line = "\r\n         ";
    // Yellow wraps the placeholders, not the values, so the colouring is part of the format string
    // before Format fills it in. The doubled backslashes reach Format as single ones and make the
    // dot and colons literal: 2 days, 2 hours, 1 minute and 9 seconds give 02.02:01:09.
    const std::string format = "Branch: " + Yellow("{0}") + " Revision: " + Yellow("{1}") + line +
                               "(HasUncomittedChanges: {2}) RevisionTimeUtc: " + Yellow("{3:dd/MM/yyyy HH:mm}") + line +
                               "(RevisionTimeLocal: {4:dd/MM/yyyy HH:mm},  passedDaysSince: {5:dd\\.hh\\:mm\\:ss})" + line +
                               "BuildTimeUtc: " + Yellow("{6:dd/MM/yyyy HH:mm}") + " (BuildTimeLocal: {7:dd/MM/yyyy HH:mm})";
    const auto revisionTime = record.RevisionTimeUtc();
    const auto buildTime = record.BuildTimeUtc();
    // The arguments follow the placeholder numbers 0 to 7, so inserting one means renumbering the
    // format above.
    Shared().revision = Platform::Format(Platform::Culture::Invariant(), format, record.BranchName, record.Sha,
                                         record.IsDirty, revisionTime, Platform::DeviceLocale::ToLocalTime(revisionTime),
                                         Platform::Clock::UtcNow() - revisionTime, buildTime,
                                         Platform::DeviceLocale::ToLocalTime(buildTime));
}

// ---- Passes --------------------------------------------------------------------------------------

void DebugPanelBase::OnGUI() {
    // The styles are built once, inside a pass, where the skin is read, and keep the font sizes of
    // that moment. At a height of 1080 these are 27 and 19 (1080 / 55 cut to a whole number); a
    // later resolution change moves the rectangles but not the fonts.
    if (!buttonStyle_) {
        const int height = Platform::Screen::height();
        buttonStyle_ = Gui::Skin().button;
        buttonStyle_->wordWrap = true;
        buttonStyle_->fontSize = height / 40;
        smallTextStyle_ = Gui::Skin().button;
        smallTextStyle_->wordWrap = true;
        smallTextStyle_->fontSize = height / 55;
    }
    // Drawn before the shown_ test, so a click that opens the panel already brings up the tabs in
    // the same pass, and one that closes it skips them at once.
    DrawRolloutButton();
    if (!shown_) return;
    MeasureFrameRate();

    const std::size_t count = Groups.size();
    // The count is fixed at the start so that all tabs of a pass share one width, while the second
    // bound stops the loop if a callback shrinks Groups.
    for (std::size_t i = 0; i < count && i < Groups.size(); ++i) {
        // The shared_ptr copy keeps the group alive while its own callbacks run, even if they
        // replace Groups.
        const std::shared_ptr<MenuGroup> group = Groups[i];
        if (!group) throw Platform::InvalidOperationException("DebugPanelBase: Groups[" + std::to_string(i) + "] is null");
        const float width = 70.0f / static_cast<float>(count);
        // Tabs start at 11, where the roll-out button (6 + 5) ends, and share 70 units. Two groups
        // get 35 units each, at 11 and 46.
        const Rect tab = GetScaledRect(11.0f + static_cast<float>(i) * 70.0f / static_cast<float>(count), 0.0f, width, 2.0f);
        std::string label = group->OnButtonText ? group->OnButtonText() : group->Name;
        // The colour is chosen before the click is handled, so a newly activated tab turns lime
        // only in the following pass.
        if (group->IsActive) label = LogUtil::Colored(std::move(label), Colors::lime);
        if (Gui::Button(tab, label, *buttonStyle_)) {
            EngineUtil::TurnOffGameInputForOneFrame();
            ChangeGroupVisibility(static_cast<int>(i));
        }
        // IsActive is read again after the click, so a group just opened draws in this pass and
        // one just closed does not. A group to the left has already drawn by the time a later
        // tab's click hides it.
        if (group->IsActive) {
            if (!group->Draw)
                throw Platform::InvalidOperationException("DebugPanelBase: the group \"" + group->Name + "\" has no Draw");
            group->Draw();
        }
    }
}

// Every pass counts; a pass whose scaled step is not above 0 (time scale 0) would add 0/0 and is
// left out of the measurement.
void DebugPanelBase::MeasureFrameRate() {
    const float step = Platform::Time::deltaTime();
    // Written as a negated comparison so that a NaN step is left out too, not just zero and
    // negative ones.
    if (!(step > 0.0f)) return;
    timeLeft_ -= step;
    // The step is scaled time, so multiplying by the time scale recovers the real rate: at scale 2
    // and 30 frames a second the step is 1/15, and 2 / (1/15) is 30 again.
    accumulatedRate_ += Platform::Time::timeScale() / step;
    ++frameCount_;
    // timeLeft_ starts at 0, so the first counted pass gives a value immediately; after that one
    // comes each time the steps add up to updateRate_. The count is at least 1 here because it was
    // raised just above, which keeps the division valid.
    if (timeLeft_ <= 0.0f) {
        fps_ = accumulatedRate_ / static_cast<float>(frameCount_);
        frameCount_ = 0;
        accumulatedRate_ = 0.0f;
        timeLeft_ = updateRate_;
    }
}

void DebugPanelBase::DrawRolloutButton() {
    if (Gui::Button(GetScaledRect(6.0f, 0.0f, 5.0f, 2.0f), shown_ ? "▲" : "▼", Style())) {
        EngineUtil::TurnOffGameInputForOneFrame();
        shown_ = !shown_;
        // Called after the flip and in both directions, so an override has to check IsShown to
        // tell opening from closing.
        OnShown();
    }
}

// fps_ and timeLeft_ are kept, so the previous value stays on display until the interval already
// under way runs out.
void DebugPanelBase::OnShown() {
    frameCount_ = 0;
    accumulatedRate_ = 0.0f;
}

void DebugPanelBase::ChangeGroupVisibility(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= Groups.size())
        throw Platform::ArgumentOutOfRangeException("No group " + std::to_string(i) + " among " + std::to_string(Groups.size()));
    const std::shared_ptr<MenuGroup> group = Groups[static_cast<std::size_t>(i)];
    if (!group) throw Platform::InvalidOperationException("DebugPanelBase: Groups[" + std::to_string(i) + "] is null");
    // OnHidden runs while IsActive is still true, and OnShown once it is already true, so both
    // callbacks see their group as active.
    if (group->IsActive && group->OnHidden) group->OnHidden();
    group->IsActive = !group->IsActive;
    if (group->IsActive && group->OnShown) group->OnShown();
    // The snapshot is taken after the clicked group's own callbacks, so groups they added are
    // covered as well. Closing a tab goes through this loop too, leaving no group active either
    // way.
    const std::vector<std::shared_ptr<MenuGroup>> groups = Groups;  // callbacks may change Groups
    for (const std::shared_ptr<MenuGroup>& other : groups) {
        if (!other || other == group) continue;
        if (other->IsActive && other->OnHidden) other->OnHidden();
        other->IsActive = false;
    }
}

// ---- Units ---------------------------------------------------------------------------------------

Rect DebugPanelBase::GetScaledRect(float x, float y, float width, float height) {
    return Rect(GetScaledWith(x), GetScaledHeight(y), GetScaledWith(width), GetScaledHeight(height));
}

// The division is between whole numbers, so a unit is a whole count of pixels: a width of 1000
// gives 12 per unit, and 80 units then cover 960 pixels.
float DebugPanelBase::GetScaledWith(float x) { return x * static_cast<float>(Platform::Screen::width() / 80); }

float DebugPanelBase::GetScaledHeight(float y) { return y * static_cast<float>(Platform::Screen::height() / 40); }

Rect DebugPanelBase::ContentArea() { return GetScaledRect(10.0f, 3.0f, 65.0f, 35.0f); }

// Falls back to the skin's button style so that drawing before the first OnGUI pass still has a
// style.
const GuiStyle& DebugPanelBase::Style() const { return buttonStyle_ ? *buttonStyle_ : Gui::Skin().button; }

// ---- Button grids --------------------------------------------------------------------------------

namespace {
// Heights of a grid of count cells in the area: a fifth of it at most, then a third of it (fewer
// than 3 cells) or all of it; Height coming later, it wins.
std::vector<Platform::GuiLayoutOption> GridOptions(const Rect& area, std::size_t count) {
    // With an area 945 high, two cells get 315 and three or more get 945; the limit of 189 would
    // apply only if Height were removed.
    return {GuiLayout::MaxHeight(area.height / 5.0f), GuiLayout::Height(count < 3 ? area.height / 3.0f : area.height)};
}
}  // namespace

// A grid of names in the content area, inside a scroll view when a position is given; the chosen
// index (the input blocked for one frame), or -1.
int DebugPanelBase::ChooseInGrid(const std::vector<std::string>& names, Vector2* scrollPosition, int xCount,
                                 const std::vector<Platform::GuiLayoutOption>& options) {
    GuiLayout::BeginArea(ContentArea());
    if (scrollPosition != nullptr)
        *scrollPosition = GuiLayout::BeginScrollView(*scrollPosition, Gui::Skin().none, Gui::Skin().verticalScrollbar);
    // Passing -1 as the selection leaves no cell marked, so a result of 0 or more can only be a
    // click in this pass.
    const int chosen = GuiLayout::SelectionGrid(-1, names, xCount, Style(), options);
    if (scrollPosition != nullptr) GuiLayout::EndScrollView();
    // The scroll view closes before the area that contains it. Callers run OnClick after this
    // function returns, so a callback that draws or throws never does so inside an open area.
    GuiLayout::EndArea();
    if (chosen >= 0) EngineUtil::TurnOffGameInputForOneFrame();
    return chosen;
}

void DebugPanelBase::DrawButtonsGrid(const ButtonList& buttons, int xCount) {
    Run(buttons, ChooseInGrid(Labels(buttons), nullptr, xCount, GridOptions(ContentArea(), buttons.size())));
}

void DebugPanelBase::DrawButtonsGridScrolled(const ButtonList& buttons, Vector2& scrollPosition, int xCount) {
    Run(buttons, ChooseInGrid(Labels(buttons), &scrollPosition, xCount, GridOptions(ContentArea(), buttons.size())));
}

int DebugPanelBase::DrawButtonsGridScrolled(const std::vector<std::string>& buttonsNames, Vector2& scrollPosition,
                                            int xCount) {
    const Rect area = ContentArea();
    std::vector<Platform::GuiLayoutOption> options = GridOptions(area, buttonsNames.size());
    options.push_back(GuiLayout::Width(area.width));
    return ChooseInGrid(buttonsNames, &scrollPosition, xCount, options);
}

int DebugPanelBase::DrawButtonsListScrolled(const std::vector<std::string>& buttonsNames, Vector2& scrollPosition) {
    const Rect area = ContentArea();
    // Unlike the grids, a list takes the full height even for one or two names, as Height again
    // follows MaxHeight.
    return ChooseInGrid(buttonsNames, &scrollPosition, 1,
                        {GuiLayout::Width(area.width), GuiLayout::MaxHeight(area.height / 3.0f), GuiLayout::Height(area.height)});
}

// ---- Current context -----------------------------------------------------------------------------

std::shared_ptr<DebugPanelBase::MenuGroup> DebugPanelBase::CreateCurrentContextMenuGroup() {
    currentGroup_ = std::make_shared<MenuGroup>();
    currentGroup_->Name = "Current";
    // The lambda holds the panel's plain address, so the group must not be drawn after the panel
    // is gone. Each call creates a new group, and later renames reach only the latest.
    currentGroup_->Draw = [this] { DrawCurrentContext(); };
    return currentGroup_;
}

void DebugPanelBase::DrawCurrentContext() {
    // Holding the list here keeps it alive if a label or click callback calls
    // SetCurrentContextButtons and swaps it out mid-draw.
    const std::shared_ptr<ButtonList> buttons = currentButtons_;
    const std::vector<std::string> names = Labels(*buttons);
    const int chosen = isList_ ? DrawButtonsListScrolled(names, scrollPosition_) : DrawButtonsGridScrolled(names, scrollPosition_, 3);
    Run(*buttons, chosen);
}

void DebugPanelBase::SetCurrentContextButtons(std::string name, std::shared_ptr<ButtonList> buttons, bool isList) {
    if (!currentGroup_)
        throw Platform::InvalidOperationException(
            "DebugPanelBase: SetCurrentContextButtons needs CreateCurrentContextMenuGroup first");
    // Both checks precede any change, so a refused call leaves the old name and buttons in place.
    // Refusing null also keeps currentButtons_ non-null, which drawing and clearing rely on when
    // they dereference it.
    Platform::ThrowIfNull(buttons, "buttons");
    isList_ = isList;
    currentGroup_->Name = std::move(name);
    currentButtons_ = std::move(buttons);
}

void DebugPanelBase::ClearCurrentContextButtons() { currentButtons_->clear(); }

// ---- Texts ---------------------------------------------------------------------------------------

std::string DebugPanelBase::GetColoredSwitch(std::string text, bool isOn) { return Switch(std::move(text), isOn); }
std::string DebugPanelBase::GetColoredBool(bool isOn) { return Switch(isOn ? "True" : "False", isOn); }
std::string DebugPanelBase::GetColoredOnOff(bool isOn) { return Switch(isOn ? "On" : "Off", isOn); }

}  // namespace Kestrel::Engine
