/*
 * Runs an immediate-mode GUI by calling the same drawing code several times a frame: a Layout pass
 * that measures, a Click pass for each queued click, then a Repaint pass. Layout appends an Entry
 * for each layout call; later passes walk those entries with a cursor, so the code has to make the
 * same layout calls in the same order in each pass. A stack of groups carries the origin and clip
 * of the open areas and scroll views. All of this lives in one static State, and GuiDriver reads
 * the finished frame's recorded draws to aim clicks.
 */
#include "platform/gui/Gui.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameHooks.h"
#include "platform/engine/Screen.h"
#include "platform/gui/GuiDriver.h"
#include "platform/runtime/Exceptions.h"
#include "platform/ui/TextGenerator.h"

namespace Platform {

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
// The largest size_t, which cannot be a real index. It marks a group without a Begin entry and, in
// State::layout, a host without a layout.
constexpr std::size_t kRoot = static_cast<std::size_t>(-1);

enum class EntryKind { Label, Button, SelectionGrid, Space, Area, ScrollView };

// Areas and scroll views map to their Begin call, so that error messages name the function the
// drawing code called.
const char* CallName(EntryKind kind) noexcept {
    switch (kind) {
        case EntryKind::Label: return "Label";
        case EntryKind::Button: return "Button";
        case EntryKind::SelectionGrid: return "SelectionGrid";
        case EntryKind::Space: return "Space";
        case EntryKind::Area: return "BeginArea";
        case EntryKind::ScrollView: return "BeginScrollView";
    }
    return "?";
}

// Height limits of one entry from its options, applied in order so that the later one wins.
struct Sizing {
    float width = -1.0f;  // < 0: the group's width
    float minHeight = 0.0f;
    float maxHeight = kUnbounded;
    // Set by Height and MaxHeight only. It tells EndScrollView to go by the option's limit and not
    // by the room left in the parent.
    bool hasMax = false;

    // Each case keeps minHeight <= maxHeight, which std::clamp in Height requires. MaxHeight 30
    // then MinHeight 50 raises the maximum to 50; in the other order the minimum drops to 30.
    explicit Sizing(GuiLayoutOptions options) {
        for (const GuiLayoutOption& o : options.items()) {
            const float v = o.value();
            switch (o.kind()) {
                case GuiLayoutOption::Kind::Width: width = v; break;
                case GuiLayoutOption::Kind::Height: minHeight = maxHeight = v; hasMax = true; break;
                case GuiLayoutOption::Kind::MinHeight:
                    minHeight = v;
                    maxHeight = std::max(maxHeight, v);
                    break;
                case GuiLayoutOption::Kind::MaxHeight:
                    maxHeight = v;
                    minHeight = std::min(minHeight, v);
                    hasMax = true;
                    break;
            }
        }
    }
    float Height(float natural) const noexcept { return std::clamp(natural, minHeight, maxHeight); }
};

// What the Layout pass computed for one call.
struct Entry {
    Entry(EntryKind k, const Rect& r) noexcept : kind(k), rect(r) {}

    EntryKind kind;
    Rect rect;                    // in the enclosing group's space
    std::size_t end = 0;          // groups: one past their last entry
    // Filled in by EndScrollView; later passes need it to limit the scroll offset.
    Vector2 content;              // scroll views: the content's size
    // Kept with the entry so that a skin changed between passes cannot shift the view away from
    // what was measured.
    RectOffset padding;           // scroll views: their style's padding at Layout
};

struct HostLayout {
    // Only compared, to find the same host's entries again in later passes; it is not
    // dereferenced.
    const void* host;
    std::vector<Entry> entries;
};

// A group open in the pass: the root (the screen), an area or a scroll view's content.
struct Group {
    std::size_t entry = kRoot;  // its Begin entry
    EntryKind kind = EntryKind::Area;
    Rect rect;                   // in the enclosing space, as this pass placed it
    // A scroll view's offset is already subtracted, so adding origin to a rectangle of this space
    // gives screen pixels.
    Vector2 origin;              // the space's (0, 0) in screen pixels
    Rect clip;                   // what shows of it, in screen pixels
    std::size_t endLimit = 0;    // later passes: one past its last entry
    // Layout pass only.
    float width = 0.0f;
    float height = kUnbounded;   // room below its top
    // Grows with each entry, so at the end of a scroll view it is the height of the content.
    float y = 0.0f;              // top of its next entry
    float maxWidth = 0.0f;
    Sizing sizing{GuiLayoutOptions()};  // a scroll view's options
    float room = kUnbounded;            // a scroll view's room left in its parent
};

// The skin, the queued clicks, the scripted scrolls and the last frame outlive a frame. The
// layouts and records are rebuilt by each frame, and the groups and cursor by each host in each
// pass.
struct State {
    GuiSkin skin;
    bool inPass = false;
    GuiEventType passType = GuiEventType::Layout;
    GuiEvent event{GuiEventType::Layout, Vector2()};

    std::vector<HostLayout> layouts;        // this frame's, made by its Layout pass
    std::size_t layout = kRoot;             // the current host's; kRoot: none
    // The next entry to take in a later pass; it stays 0 during Layout.
    std::size_t cursor = 0;
    std::vector<Group> groups;              // of the current host; [0] is the screen
    Rect lastRect;

    int viewsBegun = 0;                     // in this frame's Layout pass
    int lastFrameViews = 0;
    // Keyed by the order in which views begin in the Layout pass, counted over all hosts.
    std::map<int, Vector2> scriptedScrolls;
    std::vector<Vector2> clicks;

    std::vector<GuiPassRecord> frame;
    // Replaced only once a frame is complete, so code that reads it during a pass sees the frame
    // before.
    std::vector<GuiPassRecord> lastFrame;
    TextGenerator text;
};

// Built on first use, so it is ready even for a call made while other static objects are being
// initialised.
State& S() {
    static State state;
    return state;
}

// The gate for controls and layout calls: past it, a pass is open and its event and type are set.
State& InPass() {
    State& s = S();
    if (!s.inPass) throw InvalidOperationException("GUI controls are drawn only during a GUI pass (in OnGUI)");
    return s;
}

Group& Top(State& s) { return s.groups.back(); }

bool Finite(Vector2 v) noexcept { return std::isfinite(v.x) && std::isfinite(v.y); }

// Rectangles that do not meet give a size of 0 and not a negative one: x from 0 to 10 against 20
// to 30 yields x 20, width 0.
Rect Intersect(const Rect& a, const Rect& b) noexcept {
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

bool Inside(const Rect& inner, const Rect& outer) noexcept {
    return inner.xMin() >= outer.xMin() && inner.yMin() >= outer.yMin() && inner.xMax() <= outer.xMax() &&
           inner.yMax() <= outer.yMax();
}

std::string PassName(const State& s) { return ToString(s.passType); }

// The height a text takes in a style at a width: its lines in the monospace model, plus padding.
float TextHeight(State& s, std::string_view text, const GuiStyle& style, float width) {
    TextGenerationSettings settings;
    settings.fontSize = static_cast<float>(s.skin.FontSizeOf(style));
    const float inner = width - static_cast<float>(style.padding.horizontal());
    settings.extents = Vector2(std::max(0.0f, inner), 0.0f);
    settings.pivot = Vector2(0.0f, 1.0f);
    // With no width left inside the padding, wrapping is turned off and the text is measured by
    // its own lines.
    settings.wrap = style.wordWrap && inner > 0.0f;
    settings.richText = false;
    s.text.Populate(text, settings);
    return s.text.height() + static_cast<float>(style.padding.vertical());
}

// Every row gets the height of the tallest text, measured at the width of one cell.
float GridHeight(State& s, const std::vector<std::string>& texts, int xCount, const GuiStyle& style, float width) {
    if (texts.empty()) return 0.0f;
    const float cellWidth = width / static_cast<float>(xCount);
    float row = 0.0f;
    for (const std::string& t : texts) row = std::max(row, TextHeight(s, t, style, cellWidth));
    // Rounds up, so a partly filled last row counts: 5 texts in 2 columns give (5 + 2 - 1) / 2 = 3
    // rows.
    const std::size_t rows = (texts.size() + static_cast<std::size_t>(xCount) - 1) / static_cast<std::size_t>(xCount);
    return row * static_cast<float>(rows);
}

// Valid only while s.layout is not kRoot. BeginHost ensures that in the Layout pass; later passes
// have to check first.
HostLayout& CurrentLayout(State& s) { return s.layouts[s.layout]; }

// Layout pass: an entry below the previous ones of the current group.
void AppendEntry(State& s, EntryKind kind, float width, float height) {
    Group& g = Top(s);
    CurrentLayout(s).entries.push_back(Entry{kind, Rect(0.0f, g.y, width, height)});
    g.y += height;
    // The widest entry becomes the content width when the group is a scroll view.
    g.maxWidth = std::max(g.maxWidth, width);
}

// Later passes: the entry the Layout pass made for this call.
const Entry& TakeEntry(State& s, EntryKind kind) {
    // The limit is the end of the current group, so a call inside an area cannot take an entry
    // that follows the area. A host that had no Layout pass this frame gets a limit of 0, and its
    // first layout call throws.
    const std::size_t limit = s.layout == kRoot ? 0 : Top(s).endLimit;
    if (s.cursor >= limit)
        throw InvalidOperationException("GUI: the " + PassName(s) + " pass called " + CallName(kind) +
                                        " after the Layout pass's last entry" +
                                        (s.groups.size() > 1 ? " of the group" : ""));
    // The reference stays valid for the rest of the pass, since entries are added only in Layout.
    const Entry& e = CurrentLayout(s).entries[s.cursor];
    if (e.kind != kind)
        throw InvalidOperationException("GUI: the " + PassName(s) + " pass called " + CallName(kind) +
                                        " where the Layout pass called " + CallName(e.kind));
    // Moved on only after the kind matched, so a refused call leaves the entry in place.
    ++s.cursor;
    return e;
}

// A control's rectangle in the current space: measured and appended in Layout (no rectangle
// then), taken from the Layout pass's entry later.
template <class Measure>
std::optional<Rect> LaidOut(State& s, EntryKind kind, GuiLayoutOptions options, Measure&& measure) {
    // Only this branch calls measure, so later passes keep the measured rectangle even if the text
    // has changed since.
    if (s.passType == GuiEventType::Layout) {
        const Sizing sizing(options);
        const float width = sizing.width >= 0.0f ? sizing.width : Top(s).width;
        AppendEntry(s, kind, width, sizing.Height(measure(width)));
        return std::nullopt;
    }
    const Rect r = TakeEntry(s, kind).rect;
    s.lastRect = r;
    return r;
}

Rect ToScreen(const State& s, const Rect& r) noexcept {
    const Vector2 o = s.groups.back().origin;
    return Rect(r.x + o.x, r.y + o.y, r.width, r.height);
}

// The point must also lie in the group's clip, so a control scrolled out of view takes no click
// even where its rectangle covers the point.
bool Clicked(State& s, const Rect& screenRect) noexcept {
    const Vector2 p = s.event.screenPoint();
    return s.event.type() == GuiEventType::Click && screenRect.Contains(p) && Top(s).clip.Contains(p);
}

// Goes to the newest pass record, which PassScope adds before any host draws.
void Record(State& s, GuiDraw draw) { s.frame.back().draws.push_back(std::move(draw)); }

GuiDraw MakeDraw(const State& s, GuiControl control, const std::optional<Rect>& rect, const GuiStyle& style) {
    GuiDraw d;
    d.control = control;
    if (rect) {
        d.rect = ToScreen(s, *rect);
        // True as soon as any part sticks out of the clip, not only when the whole control is
        // hidden.
        d.clipped = !Inside(d.rect, s.groups.back().clip);
    }
    d.style = style;
    return d;
}

// A label, box or button; in Layout (no rectangle yet) it is recorded without one.
bool Control(State& s, GuiControl control, const std::optional<Rect>& rect, std::string_view text, const GuiStyle& style) {
    GuiDraw d = MakeDraw(s, control, rect, style);
    // Labels and boxes never hit, so they do not use up a click that falls on them.
    const bool hit = rect && control == GuiControl::Button && Clicked(s, d.rect);
    if (hit) s.event.Use();
    d.texts.push_back(GuiDrawnText{std::string(text), d.rect});
    d.result = hit ? 1 : 0;
    Record(s, std::move(d));
    return hit;
}

int Grid(State& s, const std::optional<Rect>& rect, int selected, const std::vector<std::string>& texts, int xCount,
         const GuiStyle& style) {
    GuiDraw d = MakeDraw(s, GuiControl::SelectionGrid, rect, style);
    int result = selected;
    const std::size_t columns = static_cast<std::size_t>(xCount);
    // Rounds up as GridHeight does, so the height measured there divides evenly into these rows.
    const std::size_t rows = (texts.size() + columns - 1) / columns;
    const float cellWidth = d.rect.width / static_cast<float>(columns);
    const float cellHeight = rows > 0 ? d.rect.height / static_cast<float>(rows) : 0.0f;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        Rect cell;
        // Cells fill row by row: with 3 columns, text 4 sits in column 4 % 3 = 1 of row 4 / 3 = 1.
        // During a laid-out grid's Layout pass the cells stay empty.
        if (rect)
            cell = Rect(d.rect.x + static_cast<float>(k % columns) * cellWidth,
                        d.rect.y + static_cast<float>(k / columns) * cellHeight, cellWidth, cellHeight);
        if (rect && Clicked(s, cell)) {
            // Without a click the caller's selection is returned unchanged, even when it is no
            // valid index.
            result = static_cast<int>(k);
            s.event.Use();
        }
        d.texts.push_back(GuiDrawnText{texts[k], cell});
    }
    d.result = result;
    Record(s, std::move(d));
    return result;
}

// Grid and GridHeight divide by the column count, so both SelectionGrid functions that reach them
// call this first.
void CheckColumns(int xCount) {
    if (xCount < 1) throw ArgumentOutOfRangeException("xCount must be 1 or more");
}

// rect is in the enclosing group's space, window is in screen pixels, and offset is how far the
// content is scrolled. A window at y 100 with an offset of 30 puts the origin at y 70, so an entry
// at y 30 appears at the window's top edge.
void BeginGroup(State& s, EntryKind kind, const Rect& rect, Vector2 offset, const Rect& window) {
    Group g;
    g.kind = kind;
    g.rect = rect;
    g.origin = Vector2(window.x - offset.x, window.y - offset.y);
    // Top is still the parent here, because the new group is pushed last. Intersecting means that
    // a nested clip can only shrink.
    g.clip = Intersect(Top(s).clip, window);
    g.width = window.width;
    // Scroll content has no lower edge, so a scroll view nested in it is not cut to any room.
    g.height = kind == EntryKind::Area ? rect.height : kUnbounded;
    s.groups.push_back(g);
}

// Closes the current group of that kind; later passes check that the Layout pass's entries of
// the group were all called.
Group EndGroup(State& s, EntryKind kind, const char* call) {
    // The root is never closed here: at least one more group must be open, and its kind must match
    // the End call.
    if (s.groups.size() < 2 || Top(s).kind != kind)
        throw InvalidOperationException(std::string("GUI: ") + call + " without " + CallName(kind));
    Group g = Top(s);
    s.groups.pop_back();
    if (s.passType == GuiEventType::Layout) {
        // In Layout everything appended since Begin belongs to the group, so the current count is
        // its end.
        CurrentLayout(s).entries[g.entry].end = CurrentLayout(s).entries.size();
    } else if (s.cursor < g.endLimit) {
        // Skips the entries that were not called, so drawing code that catches the exception goes
        // on with the entry after the group.
        s.cursor = g.endLimit;
        throw InvalidOperationException("GUI: the " + PassName(s) + " pass called " + call +
                                        " before the Layout pass's last entry of the group");
    }
    return g;
}

// ---- Frames ------------------------------------------------------------------------------------

struct PassScope {
    State& s;
    // Opens the pass and its record; the destructor closes it on every way out, including an
    // exception from the host loop.
    PassScope(State& state, GuiEventType type, Vector2 point) : s(state) {
        s.inPass = true;
        s.passType = type;
        s.event = GuiEvent(type, point);
        s.frame.push_back(GuiPassRecord{type, {}});
    }
    ~PassScope() {
        s.inPass = false;
        s.groups.clear();
        s.layout = kRoot;
    }
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;
};

void BeginHost(State& s, const void* host) {
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    Group root;
    root.clip = Rect(0.0f, 0.0f, width, height);
    root.width = width;
    root.height = height;
    // Also drops any group the previous host left open, so one host's unbalanced calls do not move
    // the next one's controls.
    s.groups.assign(1, root);
    s.cursor = 0;
    s.lastRect = Rect();
    s.layout = kRoot;
    if (s.passType == GuiEventType::Layout) {
        s.layouts.push_back(HostLayout{host, {}});
        s.layout = s.layouts.size() - 1;
        return;
    }
    // A host not found here keeps kRoot. It may still draw controls with explicit rectangles, but
    // TakeEntry refuses its layout calls.
    for (std::size_t i = 0; i < s.layouts.size(); ++i)
        if (s.layouts[i].host == host) s.layout = i;
    if (s.layout != kRoot) s.groups[0].endLimit = CurrentLayout(s).entries.size();
}

void EndHost(State& s, bool failed, const EngineObject* context) {
    // Open groups are ended at the last entry even after a failure. Their end would otherwise stay
    // 0, and later passes would refuse the first layout call inside them.
    if (s.groups.size() > 1 && s.passType == GuiEventType::Layout) {
        for (std::size_t i = 1; i < s.groups.size(); ++i) CurrentLayout(s).entries[s.groups[i].entry].end = CurrentLayout(s).entries.size();
    }
    // The exception has been logged already, and the calls it skipped would only set off the
    // checks below.
    if (failed) return;
    if (s.groups.size() > 1)
        Debug::LogError("GUI: the " + PassName(s) + " pass ended with " + std::to_string(s.groups.size() - 1) +
                            " area or scroll view not ended",
                        context);
    else if (s.passType != GuiEventType::Layout && s.layout != kRoot && s.cursor < CurrentLayout(s).entries.size())
        Debug::LogError("GUI: the " + PassName(s) + " pass made " + std::to_string(s.cursor) + " of the Layout pass's " +
                            std::to_string(CurrentLayout(s).entries.size()) + " layout calls",
                        context);
}

// forEachHost(visit) calls visit(key, context, draw) for each host in order.
template <class ForEachHost>
void RunPass(State& s, GuiEventType type, Vector2 point, ForEachHost& forEachHost) {
    const PassScope scope(s, type, point);
    forEachHost([&s](const void* key, const EngineObject* context, const auto& draw) {
        BeginHost(s, key);
        bool failed = false;
        try {
            draw();
        } catch (...) {
            // Any exception ends this host's drawing only; the remaining hosts still run in this
            // pass.
            failed = true;
            // The drawing code may have destroyed its own object, which must not be named as the
            // log's context then.
            Debug::LogException(std::current_exception(), context != nullptr && !context->IsDestroyed() ? context : nullptr);
        }
        EndHost(s, failed, context);
    });
}

template <class ForEachHost>
void RunGuiFrame(State& s, ForEachHost&& forEachHost) {
    // Taken before any drawing, so a click queued by drawing code waits for the next frame.
    const std::vector<Vector2> clicks = std::exchange(s.clicks, {});
    s.frame.clear();
    s.layouts.clear();
    s.viewsBegun = 0;
    RunPass(s, GuiEventType::Layout, Vector2(), forEachHost);
    // Only Layout hands out scripted positions, and each lasts one frame, whether or not its view
    // was begun.
    s.scriptedScrolls.clear();
    s.lastFrameViews = s.viewsBegun;
    // Clicks come before Repaint, so the final draws show the state they left. The entries were
    // measured before them, though: code that answers a click at once with more, fewer or other
    // kinds of layout calls trips the checks in TakeEntry, EndGroup or EndHost.
    for (const Vector2 click : clicks) RunPass(s, GuiEventType::Click, click, forEachHost);
    RunPass(s, GuiEventType::Repaint, Vector2(), forEachHost);
    s.lastFrame = std::exchange(s.frame, {});
}

void RunEngineFrame() {
    State& s = S();
    if (!Engine::HasGuiComponents()) {
        // With nothing to draw, queued clicks and the old records are dropped, so a later
        // component does not receive a stale click.
        s.clicks.clear();
        s.lastFrame.clear();
        s.lastFrameViews = 0;
        return;
    }
    RunGuiFrame(s, [](const auto& visit) {
        // The component's address is the key that ties its later passes to its Layout pass.
        Engine::ForEachGuiComponent([&visit](Component& c) { visit(&c, &c, [&c] { c.OnGUI(); }); });
    });
}

}  // namespace

// ---- GuiEvent ----------------------------------------------------------------------------------

GuiEvent& GuiEvent::Current() { return InPass().event; }

// Depends on the group open at the moment of the call, so the same click reads differently before
// and after BeginArea. Outside a pass it is the plain screen point.
Vector2 GuiEvent::point() const {
    const State& s = S();
    if (!s.inPass || s.groups.empty()) return screenPoint_;
    return screenPoint_ - s.groups.back().origin;
}

const char* ToString(GuiEventType type) noexcept {
    switch (type) {
        case GuiEventType::Layout: return "Layout";
        case GuiEventType::Click: return "Click";
        case GuiEventType::Repaint: return "Repaint";
        case GuiEventType::Used: return "Used";
    }
    return "?";
}

// ---- Gui -----------------------------------------------------------------------------------------

GuiSkin& Gui::Skin() noexcept { return S().skin; }

// Controls with an explicit rectangle take no entry and do not move the cursor, so they may come
// and go between passes. They cannot hit in Layout, since Clicked accepts only a Click event.
bool Gui::Button(const Rect& rect, std::string_view text, const GuiStyle& style) {
    return Control(InPass(), GuiControl::Button, rect, text, style);
}
bool Gui::Button(const Rect& rect, std::string_view text) { return Button(rect, text, Skin().button); }

void Gui::Label(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Control(InPass(), GuiControl::Label, rect, text, style);
}
void Gui::Label(const Rect& rect, std::string_view text) { Label(rect, text, Skin().label); }

void Gui::Box(const Rect& rect, std::string_view text, const GuiStyle& style) {
    Control(InPass(), GuiControl::Box, rect, text, style);
}
void Gui::Box(const Rect& rect, std::string_view text) { Box(rect, text, Skin().box); }

int Gui::SelectionGrid(const Rect& rect, int selected, const std::vector<std::string>& texts, int xCount,
                       const GuiStyle& style) {
    State& s = InPass();
    CheckColumns(xCount);
    return Grid(s, rect, selected, texts, xCount, style);
}
int Gui::SelectionGrid(const Rect& rect, int selected, const std::vector<std::string>& texts, int xCount) {
    return SelectionGrid(rect, selected, texts, xCount, Skin().button);
}

// Follows layout calls only: the last laid-out control, space, or ended area or scroll view.
// Controls with an explicit rectangle do not change it, and Layout reports an empty rectangle
// because sizes are still being measured.
Rect Gui::LastRect() {
    const State& s = InPass();
    return s.passType == GuiEventType::Layout ? Rect() : s.lastRect;
}

Vector2 Gui::ToScreenPoint(Vector2 point) { return point + Top(InPass()).origin; }

// ---- GuiLayout -----------------------------------------------------------------------------------

GuiLayoutOption::GuiLayoutOption(Kind kind, float value) : kind_(kind), value_(value) {
    // Written as a negated comparison so that NaN is refused too. Negative values must not get
    // through, because Sizing reads a negative width as not set.
    if (!(value >= 0.0f) || !std::isfinite(value))
        throw ArgumentOutOfRangeException("A layout option's pixels must be finite and 0 or more");
}

// An area is placed by its own rectangle and does not advance the enclosing group, so the entries
// after it continue where they were. Each pass uses the rectangle it was given; only the order of
// calls is tied to Layout.
void GuiLayout::BeginArea(const Rect& rect) {
    State& s = InPass();
    std::size_t entry = 0;
    std::size_t end = 0;
    if (s.passType == GuiEventType::Layout) {
        entry = CurrentLayout(s).entries.size();
        CurrentLayout(s).entries.push_back(Entry{EntryKind::Area, rect});
    } else {
        end = TakeEntry(s, EntryKind::Area).end;
        // TakeEntry has already stepped past the area's entry, so its index is one back.
        entry = s.cursor - 1;
    }
    BeginGroup(s, EntryKind::Area, rect, Vector2(), ToScreen(s, rect));
    Top(s).entry = entry;
    Top(s).endLimit = end;
}

void GuiLayout::EndArea() {
    State& s = InPass();
    const Group g = EndGroup(s, EntryKind::Area, "EndArea");
    // Overwrites the rectangle of the last control inside with the area's own, in the enclosing
    // space.
    if (s.passType != GuiEventType::Layout) s.lastRect = g.rect;
}

Vector2 GuiLayout::BeginScrollView(Vector2 position, GuiLayoutOptions options) {
    const GuiSkin& skin = Gui::Skin();
    return BeginScrollView(position, skin.horizontalScrollbar, skin.verticalScrollbar, options);
}

// Layout opens the view with unknown height and leaves the rest to EndScrollView; later passes
// place it from the finished entry. The returned position is the caller's own or, in Layout, a
// scripted one.
Vector2 GuiLayout::BeginScrollView(Vector2 position, const GuiStyle& /*horizontalScrollbar*/,
                                   const GuiStyle& /*verticalScrollbar*/, GuiLayoutOptions options) {
    State& s = InPass();
    const GuiStyle& style = s.skin.scrollView;
    // A position that is not finite draws the view unscrolled, but is still returned as it came.
    const Vector2 placed = Finite(position) ? position : Vector2();
    if (s.passType == GuiEventType::Layout) {
        Vector2 result = position;
        // The scripted position only changes the return value. It takes effect when the caller
        // stores it and passes it to the later passes.
        if (auto it = s.scriptedScrolls.find(s.viewsBegun); it != s.scriptedScrolls.end()) result = it->second;
        ++s.viewsBegun;
        const Sizing sizing(options);
        Group& parent = Top(s);
        const float width = sizing.width >= 0.0f ? sizing.width : parent.width;
        const std::size_t entry = CurrentLayout(s).entries.size();
        Entry e{EntryKind::ScrollView, Rect(0.0f, parent.y, width, 0.0f)};
        e.padding = style.padding;
        CurrentLayout(s).entries.push_back(e);
        // Room below the view's top: a parent 300 high with entries down to 120 leaves 180.
        const float room = std::max(0.0f, parent.height - parent.y);
        Record(s, MakeDraw(s, GuiControl::ScrollView, std::nullopt, style));
        const Rect window(parent.origin.x + static_cast<float>(e.padding.left),
                          parent.origin.y + parent.y + static_cast<float>(e.padding.top),
                          std::max(0.0f, width - static_cast<float>(e.padding.horizontal())), kUnbounded);
        // The content size is not known yet, so the offset is limited only from below.
        BeginGroup(s, EntryKind::ScrollView, e.rect, Vector2(std::max(0.0f, placed.x), std::max(0.0f, placed.y)), window);
        // Fetched after BeginGroup, whose push can reallocate the groups and leave the parent
        // reference dangling.
        Group& g = Top(s);
        // The view's height is still open in this pass, so its content keeps the parent's clip.
        g.clip = s.groups[s.groups.size() - 2].clip;
        g.entry = entry;
        g.sizing = sizing;
        g.room = room;
        return result;
    }
    const Entry& e = TakeEntry(s, EntryKind::ScrollView);
    const Rect view = ToScreen(s, e.rect);
    GuiDraw d = MakeDraw(s, GuiControl::ScrollView, e.rect, style);
    Record(s, std::move(d));
    const Rect window(view.x + static_cast<float>(e.padding.left), view.y + static_cast<float>(e.padding.top),
                      std::max(0.0f, view.width - static_cast<float>(e.padding.horizontal())),
                      std::max(0.0f, view.height - static_cast<float>(e.padding.vertical())));
    // Limits the offset to what overflows the window: content 500 high in a window of 200 scrolls
    // by at most 300, and content that fits stays at 0.
    const Vector2 offset(std::clamp(placed.x, 0.0f, std::max(0.0f, e.content.x - window.width)),
                         std::clamp(placed.y, 0.0f, std::max(0.0f, e.content.y - window.height)));
    const std::size_t end = e.end;
    BeginGroup(s, EntryKind::ScrollView, e.rect, offset, window);
    Top(s).entry = s.cursor - 1;
    Top(s).endLimit = end;
    // The unclamped position goes back; the limit above affects only where the content is drawn.
    return position;
}

void GuiLayout::EndScrollView() {
    State& s = InPass();
    const Group g = EndGroup(s, EntryKind::ScrollView, "EndScrollView");
    if (s.passType == GuiEventType::Layout) {
        Entry& e = CurrentLayout(s).entries[g.entry];
        e.content = Vector2(g.maxWidth, g.y);
        const float natural = g.y + static_cast<float>(e.padding.vertical());
        // Without a maximum the view shrinks to the room left: 400 of content plus 10 of padding
        // in a room of 250 gives 250. With MaxHeight 300 the room is ignored and the result is
        // 300. A MinHeight of 280 wins over a room of 250.
        e.rect.height = g.sizing.Height(g.sizing.hasMax ? natural : std::min(natural, g.room));
        Group& parent = Top(s);
        // The parent advances only now that the height is known; EndGroup has already made it the
        // top group again.
        parent.y += e.rect.height;
        parent.maxWidth = std::max(parent.maxWidth, e.rect.width);
    } else {
        s.lastRect = g.rect;
    }
}

void GuiLayout::Label(std::string_view text, GuiLayoutOptions options) { Label(text, Gui::Skin().label, options); }
void GuiLayout::Label(std::string_view text, const GuiStyle& style, GuiLayoutOptions options) {
    State& s = InPass();
    // TextHeight runs in the Layout pass alone; Control then draws with an empty rectangle there
    // and with the measured one later.
    const auto rect = LaidOut(s, EntryKind::Label, options, [&](float w) { return TextHeight(s, text, style, w); });
    Control(s, GuiControl::Label, rect, text, style);
}

bool GuiLayout::Button(std::string_view text, GuiLayoutOptions options) { return Button(text, Gui::Skin().button, options); }
bool GuiLayout::Button(std::string_view text, const GuiStyle& style, GuiLayoutOptions options) {
    State& s = InPass();
    const auto rect = LaidOut(s, EntryKind::Button, options, [&](float w) { return TextHeight(s, text, style, w); });
    return Control(s, GuiControl::Button, rect, text, style);
}

int GuiLayout::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, GuiLayoutOptions options) {
    return SelectionGrid(selected, texts, xCount, Gui::Skin().button, options);
}
int GuiLayout::SelectionGrid(int selected, const std::vector<std::string>& texts, int xCount, const GuiStyle& style,
                             GuiLayoutOptions options) {
    State& s = InPass();
    CheckColumns(xCount);
    const auto rect =
        LaidOut(s, EntryKind::SelectionGrid, options, [&](float w) { return GridHeight(s, texts, xCount, style, w); });
    return Grid(s, rect, selected, texts, xCount, style);
}

void GuiLayout::Space(float pixels) {
    State& s = InPass();
    if (!(pixels >= 0.0f) || !std::isfinite(pixels)) throw ArgumentOutOfRangeException("Space needs finite pixels, 0 or more");
    // Takes the group's full width, so inside a scroll view it makes the content at least as wide
    // as the window.
    if (s.passType == GuiEventType::Layout) AppendEntry(s, EntryKind::Space, Top(s).width, pixels);
    else s.lastRect = TakeEntry(s, EntryKind::Space).rect;
}

// ---- GuiDriver -----------------------------------------------------------------------------------

void GuiDriver::Click(Vector2 screenPoint) {
    if (!Finite(screenPoint)) throw ArgumentException("A click's point must be finite");
    // Makes sure the frame hook that will deliver the click is registered.
    InstallGui();
    S().clicks.push_back(screenPoint);
}

void GuiDriver::ClickControl(std::string_view text, int occurrence) {
    if (occurrence < 0) throw ArgumentOutOfRangeException("occurrence must be 0 or more");
    int seen = 0;
    // Searches every drawn text in drawing order, labels and boxes included; a grid offers each
    // cell separately. With occurrence 1 the first match only raises seen from 0 to 1, and the
    // second is clicked. A clipped control can be found too, but the click hits only if its centre
    // lies within the clip.
    for (const GuiDraw& d : LastDraws(GuiEventType::Repaint))
        for (const GuiDrawnText& t : d.texts)
            if (t.text == text && seen++ == occurrence) {
                Click(t.rect.center());
                return;
            }
    throw ArgumentException("The last Repaint drew no control with the text \"" + std::string(text) + "\" (occurrence " +
                            std::to_string(occurrence) + ")");
}

void GuiDriver::Scroll(int viewIndex, Vector2 position) {
    State& s = S();
    // View numbers come from the last frame's Layout pass, so a frame that began the view must
    // have run first.
    if (viewIndex < 0 || viewIndex >= s.lastFrameViews)
        throw ArgumentOutOfRangeException("The last frame began " + std::to_string(s.lastFrameViews) +
                                          " scroll views; there is no view " + std::to_string(viewIndex));
    if (!Finite(position)) throw ArgumentException("A scroll position must be finite");
    // A second call for the same view before the next frame replaces the first.
    s.scriptedScrolls[viewIndex] = position;
}

void GuiDriver::RunFrame(const std::function<void()>& draw) {
    State& s = S();
    // A nested frame would clear the records and layouts that the running pass is still using.
    if (s.inPass) throw InvalidOperationException("GuiDriver::RunFrame cannot run inside a GUI pass");
    InstallGui();
    // Only the address is used: a fixed key under which the later passes find the Layout pass's
    // entries.
    static const char driverHost = 0;
    RunGuiFrame(s, [&draw](const auto& visit) { visit(&driverHost, nullptr, draw); });
}

// Refers to the stored records, whose contents the next finished frame replaces.
const std::vector<GuiPassRecord>& GuiDriver::LastFrame() noexcept { return S().lastFrame; }

const std::vector<GuiDraw>& GuiDriver::LastDraws(GuiEventType type) noexcept {
    static const std::vector<GuiDraw> none;
    const std::vector<GuiPassRecord>& frame = S().lastFrame;
    // Searched from the back, so after several clicks the Click draws are those of the last one.
    for (auto it = frame.rbegin(); it != frame.rend(); ++it)
        if (it->type == type) return it->draws;
    return none;
}

void GuiDriver::Reset() {
    State& s = S();
    // Clearing the groups under a running pass would leave its controls without a root group.
    if (s.inPass) throw InvalidOperationException("GuiDriver::Reset cannot run inside a GUI pass");
    s.skin = GuiSkin();
    s.layouts.clear();
    s.groups.clear();
    s.viewsBegun = s.lastFrameViews = 0;
    s.scriptedScrolls.clear();
    s.clicks.clear();
    s.frame.clear();
    s.lastFrame.clear();
}

void InstallGui() {
    static bool installed = false;
    if (installed) return;
    // Stays set through Reset, so the hooks are registered once for the life of the process.
    installed = true;
    FrameHooks::Add(FramePhase::Gui, [] { RunEngineFrame(); });
    FrameHooks::AddReset([] { GuiDriver::Reset(); });
}

}  // namespace Platform
