// Hot paths of the foundation: the growable array, fixed-point arithmetic, island finding and the
// tokenizer. Run: cmake -DPARLORAMA_BENCH=ON -DPARLORAMA_TESTS=OFF, then build/…/bench/parlorama_bench.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "foundation/core/collections/Array.h"
#include "foundation/core/util/Callbacks.h"
#include "foundation/core/util/Parser.h"
#include "foundation/math/grid/GridIslandFinder.h"
#include "foundation/math/numbers/FInt.h"
#include "foundation/math/numbers/FastRandom.h"

namespace {

// Small loops over single foundation classes, with results passed to DoNotOptimize so the work
// cannot be discarded. Inputs for the island finder and the tokenizer are built before timing,
// while the array starts empty in each iteration so that its growth is part of the cost.
void ArrayAdd(benchmark::State& state) {
    for (auto _ : state) {
        Kestrel::Collections::Array<int> array;
        for (int i = 0; i < state.range(0); ++i) array.Add(i);
        benchmark::DoNotOptimize(array.Items.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ArrayAdd)->Arg(1 << 10)->Arg(1 << 16);

void FIntMultiplyAdd(benchmark::State& state) {
    const Kestrel::FInt factor = Kestrel::FInt::FromRaw(32769);
    for (auto _ : state) {
        Kestrel::FInt sum = Kestrel::FInt::FromRaw(1);
        // Each step needs the sum before it, so the operations form a chain that cannot run side
        // by side.
        for (int i = 0; i < 1024; ++i) sum = sum * factor + factor;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1024);
}
BENCHMARK(FIntMultiplyAdd);

// Receives the finder's polygons and merely counts them, so hardly any time goes to the receiving
// end. A new one per iteration starts the count at zero.
struct CountIslands : Kestrel::ActionCallback<Kestrel::Grid::GridPolygon> {
    int count = 0;
    void Invoke(const Kestrel::Grid::GridPolygon&) override { ++count; }
};

// A random half-filled square grid: many islands with holes.
void FindIslands(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    std::vector<char> filled(static_cast<std::size_t>(size) * static_cast<std::size_t>(size));
    // The fixed seed gives the same grid on every run, which keeps times comparable.
    Kestrel::FastRandom random(7);
    for (char& tile : filled) tile = random.Next(2) == 1;
    // Tiles lie row by row: at size 32, tile (3, 2) is at index 67. Nothing here checks the range,
    // so coordinates must stay inside the grid.
    const auto isFilled = [size](const Kestrel::Integer2& p, const std::vector<char>& tiles) {
        return tiles[static_cast<std::size_t>(p.Y) * static_cast<std::size_t>(size) + static_cast<std::size_t>(p.X)] != 0;
    };
    for (auto _ : state) {
        CountIslands islands;
        Kestrel::Grid::GridIslandFinder::Instance().FindIslands(Kestrel::Integer2(0, 0), Kestrel::Integer2(size - 1, size - 1),
                                                                filled, isFilled, islands);
        benchmark::DoNotOptimize(islands.count);
    }
    // An item is one tile, so rates for the two grid sizes can be compared directly.
    state.SetItemsProcessed(state.iterations() * size * size);
}
BENCHMARK(FindIslands)->Arg(32)->Arg(128);

// Nested brackets and specials, as in content texts.
void Tokenize(benchmark::State& state) {
    std::string text;
    // Each repetition adds 19 characters, so the two runs parse 1,216 and 77,824 bytes.
    for (int i = 0; i < state.range(0); ++i) text += "word = (a, (b), c) ";
    const Kestrel::Parsing::BracketPair brackets[] = {{u'(', u')'}};
    for (auto _ : state) {
        auto result = Kestrel::Parsing::Parser::Instance().Parse(text, u"=,", brackets);
        benchmark::DoNotOptimize(result.get());
        // Every Parse is paired with one ReturnResult, after the last use of the result.
        Kestrel::Parsing::Parser::Instance().ReturnResult(*result);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(text.size()));
}
BENCHMARK(Tokenize)->Arg(64)->Arg(4096);

}  // namespace
