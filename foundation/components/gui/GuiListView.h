#pragma once
// GuiListView<T>: a vertical list of many rows of different heights for the immediate-mode GUI
// (platform/gui). Each Layout pass measures every row (LayoutItem), keeps the rows inside the
// visible window for drawing and stands in for the others with two empty spaces of their total
// height; the other passes of the frame draw that range. It can follow the end of the list, and
// a finger dragged inside its window scrolls it.
//
//   GuiListView<std::string> view;
//   view.LayoutItem = [](const std::string&) { return 20.0f; };
//   view.DrawItem = [](const std::string& row, DrawArea&) { GuiLayout::Label(row, {GuiLayout::Height(20)}); };
//   view.Draw(300.0f);   // from OnGUI, in every pass
//
// Offsets grow downwards from the content's top. Rows must not be removed between a Layout pass
// and the passes that follow it in the frame (InvalidOperationException when the drawn range is
// gone). A row count changed through Items is matched by the sizes (new ones 0) at the next
// Layout.

#include <algorithm>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Vector2.h"
#include "platform/gui/Gui.h"
#include "platform/runtime/Exceptions.h"

namespace Kestrel::Components {

// Where a row and the visible window lie in the content (vertical offsets, despite the names).
struct DrawArea {
    float StartX = 0.0f;      // the row's top
    float EndX = 0.0f;        // the row's bottom (StartX + its measured height)
    float AreaStartX = 0.0f;  // the window's top (the scroll offset)
    float AreaEndX = 0.0f;    // the window's bottom

    bool DrawedPartially() const noexcept { return drawedPartially_; }
    void SetDrawedPartially(bool value) noexcept { drawedPartially_ = value; }
    // For a row drawing only its visible part; the list does not read it back.
    void DrawPartially(float endX) noexcept {
        drawedPartially_ = true;
        EndX = endX;
    }

private:
    bool drawedPartially_ = false;
};

namespace Detail {
// The scroll a moving first touch inside the window (screen pixels from the top-left, edges
// included) asks for this frame: (-f * movement x, f * movement y) with f the frame's time step
// over the touch's own (1 when that is 0, not a number or infinite); nullopt without one.
std::optional<Platform::Vector2> TouchScroll(Platform::Vector2 areaMin, Platform::Vector2 areaMax);
}  // namespace Detail

template <class T>
class GuiListView {
public:
    using LayoutCallback = std::function<float(const T&)>;
    using DrawCallback = std::function<void(const T&, DrawArea&)>;

    GuiListView() = default;

    std::vector<T>& Items() noexcept { return _items; }
    const std::vector<T>& Items() const noexcept { return _items; }

    void Add(T item) {
        _items.push_back(std::move(item));
        _itemSizes.push_back(0.0f);
    }
    void Clear() {
        _items.clear();
        _itemSizes.clear();
    }
    void Set(const std::vector<T>& items) {
        _items.assign(items.begin(), items.end());
        _itemSizes.assign(_items.size(), 0.0f);
    }
    // compare(a, b): a goes before b. The sizes stay in place until the next Layout measures the
    // rows in their new order.
    template <class Compare>
    void Sort(Compare compare) {
        std::stable_sort(_items.begin(), _items.end(), compare);
    }

    bool ScrollingToBottom = false;
    LayoutCallback LayoutItem;
    DrawCallback DrawItem;

    bool ScrollChangedManually() const noexcept { return _scrollChangedManually; }
    void SetScrollChangedManually(bool value) noexcept { _scrollChangedManually = value; }

    // What the last Layout computed.
    int StartItem() const noexcept { return _startItem; }
    int EndItem() const noexcept { return _endItem; }
    float StartSpace() const noexcept { return _startSpace; }
    float EndSpace() const noexcept { return _endSpace; }
    float TotalHeight() const noexcept { return _totalHeight; }
    Platform::Vector2 ScrollPosition() const noexcept { return _scrollPosition; }
    bool IsScrollingToBottom() const noexcept { return _isScrollingToBottom; }

    // With LayoutItem and DrawItem (ArgumentNullException when either is empty).
    void Draw(float height, Platform::GuiLayoutOptions options = {}) { Draw(LayoutItem, DrawItem, height, options); }
    void Draw(float height, const Platform::GuiStyle& horizontalScrollbar, const Platform::GuiStyle& verticalScrollbar,
              Platform::GuiLayoutOptions options = {}) {
        Draw(LayoutItem, DrawItem, height, horizontalScrollbar, verticalScrollbar, options);
    }

    // Lays out and draws the rows in a scroll view of that height (the skin's scroll bars, or
    // the two given), with the layout options after that height.
    void Draw(const LayoutCallback& layoutItem, const DrawCallback& drawItem, float height,
              Platform::GuiLayoutOptions options = {}) {
        const Platform::GuiSkin& skin = Platform::Gui::Skin();
        Draw(layoutItem, drawItem, height, skin.horizontalScrollbar, skin.verticalScrollbar, options);
    }
    void Draw(const LayoutCallback& layoutItem, const DrawCallback& drawItem, float height,
              const Platform::GuiStyle& horizontalScrollbar, const Platform::GuiStyle& verticalScrollbar,
              Platform::GuiLayoutOptions options = {});

private:
    void UpdateLayout(const LayoutCallback& layoutItem, float scrollViewHeight);

    std::vector<T> _items;
    std::vector<float> _itemSizes;
    int _startItem = 0;
    int _endItem = 0;
    float _startSpace = 0.0f;
    float _endSpace = 0.0f;
    float _totalHeight = 0.0f;
    Platform::Vector2 _scrollPosition;
    bool _isScrollingToBottom = false;
    bool _scrollChangedManually = false;
    Platform::Vector2 _areaMin;
    Platform::Vector2 _areaMax;
    std::vector<Platform::GuiLayoutOption> _options;  // reused: the height, then the caller's
};

template <class T>
void GuiListView<T>::UpdateLayout(const LayoutCallback& layoutItem, float scrollViewHeight) {
    if (const auto scroll = Detail::TouchScroll(_areaMin, _areaMax)) {
        _scrollPosition += *scroll;
        _scrollPosition.y = std::max(_scrollPosition.y, 0.0f);
        _scrollChangedManually = true;
    }
    _itemSizes.resize(_items.size(), 0.0f);
    const int count = static_cast<int>(_items.size());
    const float offset = _scrollPosition.y;
    _startSpace = _endSpace = _totalHeight = 0.0f;
    const auto measure = [&](int i) {
        const float size = layoutItem(_items[static_cast<std::size_t>(i)]);
        _itemSizes[static_cast<std::size_t>(i)] = size;
        return size;
    };
    // Rows above the window; one ending exactly at the offset is above it.
    _startItem = count;
    for (int i = 0; i < count; ++i) {
        const float size = measure(i);
        if (_totalHeight + size > offset) {
            _startItem = i;
            break;
        }
        _totalHeight += size;
    }
    _startSpace = _totalHeight;
    // Rows in the window; one ending exactly at its bottom is followed by one more.
    _endItem = count;
    for (int i = _startItem; i < count; ++i) {
        // The row that stopped the first walk was measured there.
        const float size = i == _startItem ? _itemSizes[static_cast<std::size_t>(i)] : measure(i);
        _totalHeight += size;
        if (_totalHeight > offset + scrollViewHeight) {
            _endItem = i;
            break;
        }
    }
    _endItem = std::min(_endItem, count - 1);
    for (int i = _endItem + 1; i < count; ++i) _endSpace += measure(i);
    _endSpace += 10.0f;
    _totalHeight += _endSpace;
}

template <class T>
void GuiListView<T>::Draw(const LayoutCallback& layoutItem, const DrawCallback& drawItem, float height,
                          const Platform::GuiStyle& horizontalScrollbar, const Platform::GuiStyle& verticalScrollbar,
                          Platform::GuiLayoutOptions options) {
    using Platform::GuiEvent;
    using Platform::GuiEventType;
    using Platform::GuiLayout;
    Platform::ThrowIfNull(layoutItem, "layoutItem");
    Platform::ThrowIfNull(drawItem, "drawItem");
    const float h = height - static_cast<float>(Platform::Gui::Skin().scrollView.padding.vertical());
    const bool layout = GuiEvent::Current().type() == GuiEventType::Layout;
    if (layout) {
        UpdateLayout(layoutItem, h);
        if (_scrollChangedManually) {
            const bool atEnd = h + _scrollPosition.y >= _totalHeight;
            ScrollingToBottom = atEnd;
            _isScrollingToBottom = atEnd;
            _scrollChangedManually = false;
        }
        if (ScrollingToBottom || _isScrollingToBottom) {
            _isScrollingToBottom = true;
            _scrollPosition.y = _totalHeight - h;
            UpdateLayout(layoutItem, h);
        } else if (h + _scrollPosition.y >= _totalHeight) {
            _isScrollingToBottom = true;
            UpdateLayout(layoutItem, h);
        }
    } else if (_endItem >= static_cast<int>(std::min(_items.size(), _itemSizes.size()))) {
        throw Platform::InvalidOperationException("GuiListView: rows were removed after the Layout pass");
    }

    _options.clear();
    _options.push_back(GuiLayout::Height(std::max(height, 0.0f)));
    _options.insert(_options.end(), options.items().begin(), options.items().end());
    const Platform::Vector2 position =
        GuiLayout::BeginScrollView(_scrollPosition, horizontalScrollbar, verticalScrollbar, _options);
    if (layout && position != _scrollPosition) {
        _scrollChangedManually = true;
        _scrollPosition = position;
    }
    if (_scrollPosition.y >= h + _totalHeight) _scrollPosition.y = h + _totalHeight;

    if (_startSpace > 0.0f) GuiLayout::Space(_startSpace);
    float top = _startSpace;
    for (int i = _startItem; i <= _endItem; ++i) {
        DrawArea area;
        area.StartX = top;
        area.EndX = top + _itemSizes[static_cast<std::size_t>(i)];
        area.AreaStartX = _scrollPosition.y;
        area.AreaEndX = h + _scrollPosition.y;
        const float next = area.EndX;
        drawItem(_items[static_cast<std::size_t>(i)], area);
        top = next;
    }
    if (_endSpace > 0.0f) GuiLayout::Space(_endSpace);
    GuiLayout::EndScrollView();

    if (GuiEvent::Current().type() == GuiEventType::Repaint) {
        const Platform::Rect window = Platform::Gui::LastRect();
        _areaMin = Platform::Gui::ToScreenPoint(window.min());
        _areaMax = Platform::Gui::ToScreenPoint(window.max());
    }
}

}  // namespace Kestrel::Components
