// The named-serialization readers over 10,000 records: Fon text and the same records as CSV rows.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/engine/serialization/CsvSerializer.h"
#include "foundation/engine/serialization/FonSerializer.h"
#include "foundation/engine/serialization/NameTypeCreator.h"
#include "foundation/engine/serialization/NamedSerializableBase.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/TypeRegistry.h"

namespace Kestrel::Bench {

// Times two text readers on equal data, so that their figures can be compared. Unit is the record
// type both of them produce, and its registered field names are the ones used in the Fon text and
// in the CSV header. UnitCreator makes the type known and supplies the creator each serializer is
// built with. The text is composed before the loop, so only ReadObjects and the release of its
// result are timed.
class Unit : public Serialization::NamedSerializableBase {
    PLATFORM_CLASS(Unit, "Kestrel.Bench", PLATFORM_FIELD(Name), PLATFORM_FIELD(Speed), PLATFORM_FIELD(Level),
                   PLATFORM_FIELD(Levels))
public:
    std::string Name;
    float Speed = 0;
    int Level = 0;
    std::vector<int> Levels;
};

}  // namespace Kestrel::Bench

namespace {

constexpr int kRecords = 10000;

// Both benchmarks come through here, and the library may call a benchmark function several times
// while it picks an iteration count. The lookup keeps the module from being registered more than
// once in the process.
std::shared_ptr<Kestrel::Serialization::DefaultNamedTypeCreator> UnitCreator() {
    if (Platform::FindModule("Kestrel.Bench") == nullptr)
        Platform::RegisterModule("Kestrel.Bench", {Platform::TypeOf<Kestrel::Bench::Unit>()});
    return std::make_shared<Kestrel::Serialization::DefaultNamedTypeCreator>();
}

void FonReadObjects(benchmark::State& state) {
    std::string text;
    // Record 12 reads Unit(Name = unit12, Speed = 1.5, Level = 2, Levels = [1, 2, 3]); with the
    // type name in front of the bracket.
    for (int i = 0; i < kRecords; ++i)
        text += "Unit(Name = unit" + std::to_string(i) + ", Speed = 1.5, Level = " + std::to_string(i % 10) +
                ", Levels = [1, 2, 3]);\n";
    Kestrel::Serialization::Fon::FonSerializer serializer(UnitCreator());
    for (auto _ : state) {
        auto units = serializer.ReadObjects<Kestrel::Bench::Unit>(text);
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(FonReadObjects)->Unit(benchmark::kMillisecond);

void CsvReadObjects(benchmark::State& state) {
    // The type name has a column of its own here, and the other headings must match the fields of
    // Unit.
    std::string text = "Type,Name,Speed,Level,Levels\n";
    // Record 12 reads Unit,unit12,1.5,2,"1,2,3". The list is quoted because its commas would
    // otherwise split it into three cells.
    for (int i = 0; i < kRecords; ++i)
        text += "Unit,unit" + std::to_string(i) + ",1.5," + std::to_string(i % 10) + ",\"1,2,3\"\n";
    Kestrel::Serialization::Fon::CsvSerializer serializer(UnitCreator(), {});
    for (auto _ : state) {
        auto units = serializer.ReadObjects<Kestrel::Bench::Unit>(text);
        benchmark::DoNotOptimize(units);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(CsvReadObjects)->Unit(benchmark::kMillisecond);

}  // namespace
