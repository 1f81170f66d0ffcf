// The immediate-mode list view: one GUI frame (its Layout measuring every row, twice while it
// follows the end, then the Repaint) over 10,000 rows of different heights, the window showing
// about 30 labels.

#include <benchmark/benchmark.h>

#include <string>

#include "foundation/components/gui/GuiListView.h"
#include "platform/engine/Engine.h"
#include "platform/gui/GuiDriver.h"

namespace {

using Kestrel::Components::DrawArea;
using Kestrel::Components::GuiListView;

void ListViewLayoutOf10000Rows(benchmark::State& state) {
    Platform::Engine::Reset();
    GuiListView<std::string> view;
    for (int i = 0; i < 10000; ++i) view.Add("log line " + std::to_string(i) + std::string(static_cast<std::size_t>(i % 7) * 9, 'x'));
    view.LayoutItem = [](const std::string& row) { return row.size() > 40 ? 40.0f : 20.0f; };
    view.DrawItem = [](const std::string& row, DrawArea& area) {
        Platform::GuiLayout::Label(row, {Platform::GuiLayout::Height(area.EndX - area.StartX)});
    };
    view.ScrollingToBottom = state.range(0) != 0;
    const auto draw = [&view] { view.Draw(800.0f); };
    for (auto _ : state) Platform::GuiDriver::RunFrame(draw);
    state.SetItemsProcessed(state.iterations() * 10000);
    Platform::Engine::Reset();
}
BENCHMARK(ListViewLayoutOf10000Rows)->Arg(0)->Arg(1)->ArgName("following");

}  // namespace
