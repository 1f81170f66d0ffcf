#pragma once
// DebugPanelBase: the base of an on-screen developer panel drawn with the immediate-mode GUI
// (platform/gui). A roll-out button at the top of the screen opens a row of group tabs; the one
// active group draws its controls below the row. The panel also measures frames per second over
// the GUI passes while it is shown, and holds the version and revision texts shared by all
// panels.
//
// A plain class: a host (a component deriving from it too, or a GuiHost) calls OnGUI in every
// GUI pass; the subclass fills Groups in its own initialization, calling InitializeBase first.
// Rectangles are in units from the top-left: the screen width over 80 horizontally and the
// screen height over 40 vertically (both whole pixels), read at each call.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Rect.h"
#include "platform/engine/Vector2.h"
#include "platform/gui/Gui.h"
#include "platform/gui/GuiStyle.h"

namespace Kestrel::Engine {

class DebugPanelBase {
public:
    // Shared between Groups and the panel's own current-context group.
    struct MenuGroup {
        bool IsActive = false;
        std::string Name;
        std::function<void()> OnShown;   // optional: on becoming active
        std::function<void()> Draw;      // required: each pass while active
        std::function<void()> OnHidden;  // optional: on ceasing to be active
        std::function<std::string()> OnButtonText;  // optional: the tab's label instead of Name
    };

    struct Button {
        std::function<std::string()> OnText;
        std::function<void()> OnClick;
    };
    using ButtonList = std::vector<Button>;

    DebugPanelBase() = default;
    // A copy (a copied component) keeps the state but starts without groups and current
    // buttons: their callbacks belong to the original.
    DebugPanelBase(const DebugPanelBase& other);
    DebugPanelBase& operator=(const DebugPanelBase&) = delete;
    virtual ~DebugPanelBase() = default;

    // The last measured frame rate (0 until the first measurement).
    float Fps() const noexcept { return fps_; }
    bool IsShown() const noexcept { return shown_; }

    // Null until the first pass.
    const Platform::GuiStyle* ButtonStyle() const noexcept { return buttonStyle_ ? &*buttonStyle_ : nullptr; }
    const Platform::GuiStyle* SmallTextStyle() const noexcept { return smallTextStyle_ ? &*smallTextStyle_ : nullptr; }

    // Class-wide; absent until set (Engine::Reset forgets them).
    static const std::optional<std::string>& VersionText() noexcept;
    static const std::optional<std::string>& RevisionText() noexcept;

    std::vector<std::shared_ptr<MenuGroup>> Groups;

    // Builds RevisionText from VersionInfo's revision record; local times in the device's zone
    // (DeviceLocale), the time since the revision from the engine clock. Without a VersionInfo
    // asset the record is empty ("", times 0) and one warning says so.
    void InitializeBase();
    // VersionText = "Ver:" + text.
    static void SetVersion(std::string_view text);

    // One GUI pass: styles on the first, the roll-out button, then (while shown) the frame-rate
    // measurement and the tabs, each followed by its group's Draw while that group is active.
    // InvalidOperationException for a null group or an active one without Draw.
    virtual void OnGUI();
    // At (6, 0), 5 x 2 units: "▲" while shown, "▼" while hidden; a click blocks the game's UI
    // input for one frame, flips the panel and calls OnShown.
    virtual void DrawRolloutButton();
    // Restarts the frame-rate measurement.
    virtual void OnShown();
    // Flips group i (its OnHidden before, its OnShown after) and hides every other active group
    // (their OnHidden). ArgumentOutOfRangeException outside Groups.
    void ChangeGroupVisibility(int i);

    static Platform::Rect GetScaledRect(float x, float y, float width, float height);
    static float GetScaledWith(float x);
    static float GetScaledHeight(float y);

    // Grids of buttons in the content area ((10, 3), 65 x 35 units), in the button style: a
    // chosen button blocks the game's UI input for one frame and runs its OnClick.
    void DrawButtonsGrid(const ButtonList& buttons, int xCount);
    void DrawButtonsGridScrolled(const ButtonList& buttons, Platform::Vector2& scrollPosition, int xCount);
    // The chosen index (after blocking the input for one frame), or -1.
    int DrawButtonsGridScrolled(const std::vector<std::string>& buttonsNames, Platform::Vector2& scrollPosition, int xCount);
    int DrawButtonsListScrolled(const std::vector<std::string>& buttonsNames, Platform::Vector2& scrollPosition);

    // The "Current" group (kept by the panel; the subclass puts it into Groups): the current
    // buttons as a scrolled list or a scrolled grid of 3 columns.
    std::shared_ptr<MenuGroup> CreateCurrentContextMenuGroup();
    // Renames the "Current" group and takes the caller's list itself (shared, not copied).
    // InvalidOperationException before CreateCurrentContextMenuGroup; ArgumentNullException for
    // no list.
    void SetCurrentContextButtons(std::string name, std::shared_ptr<ButtonList> buttons, bool isList);
    // Empties the current list (the caller's, when one was handed in).
    void ClearCurrentContextButtons();

    static std::string GetColoredSwitch(std::string text, bool isOn);
    static std::string GetColoredBool(bool isOn);
    static std::string GetColoredOnOff(bool isOn);

private:
    static Platform::Rect ContentArea();
    const Platform::GuiStyle& Style() const;
    void MeasureFrameRate();
    int ChooseInGrid(const std::vector<std::string>& names, Platform::Vector2* scrollPosition, int xCount,
                     const std::vector<Platform::GuiLayoutOption>& options);
    void DrawCurrentContext();

    int frameCount_ = 0;
    float accumulatedRate_ = 0.0f;
    float fps_ = 0.0f;
    float timeLeft_ = 0.0f;
    float updateRate_ = 4.0f;
    bool shown_ = false;
    std::optional<Platform::GuiStyle> buttonStyle_;
    std::optional<Platform::GuiStyle> smallTextStyle_;
    bool isList_ = false;
    std::shared_ptr<MenuGroup> currentGroup_;
    std::shared_ptr<ButtonList> currentButtons_ = std::make_shared<ButtonList>();
    Platform::Vector2 scrollPosition_;
};

}  // namespace Kestrel::Engine
