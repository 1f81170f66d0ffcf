// One correct answer on a word of a 2,000-word statistics map: the change, the save of the whole
// map and its mirror into the user properties (indented JSON, compared with the text held).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/conversation/progress/WordStatisticProvider.h"
#include "app/shell/account/AccountModule.h"
#include "app/shell/account/ParloramaAccount.h"
#include "app/shell/debug/DebugMenuController.h"
#include "foundation/core/services/ServiceContainer.h"
#include "foundation/engine/storage/StorageService.h"
#include "framework/services/ServicesModule.h"
#include "platform/engine/Engine.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Preferences.h"

namespace {

// Times AddCorrectAnswer against an account and storage built for the purpose. Only the loop over
// state is timed. Google Benchmark may call the function several times while it settles on an
// iteration count, so each call builds its services from nothing and takes them down again.
void BM_AddCorrectAnswerOnTwoThousandWords(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "parlorama-bench-words";
    // The folder name is fixed, so one left by an interrupted run may still be there;
    // create_directories accepts a folder that exists already.
    std::filesystem::create_directories(folder);
    // Both resets come before any registration or service below, so nothing left by an earlier
    // benchmark in the same process mixes with this one, and nothing set up here is wiped.
    Platform::Engine::Reset();
    Kestrel::Service::ServiceContainer::Reset();
    Corvane::RegisterServicesModule();
    Parlorama::RegisterAppShellAccountModule();
    // The paths are set before Preferences is opened and before the storage service is made, so
    // that what the benchmark saves lands in the temporary folder.
    Platform::AppPaths::SetPersistentDataPath(folder);
    Platform::AppPaths::SetPreferencesPath(folder);
    Platform::Preferences::Open(folder);
    auto& permanent = Kestrel::Service::ServiceContainer::PermanentServices();
    // Registered under the interface, the type by which other code asks for storage; the two
    // services below go in under their own class.
    permanent.Add<Kestrel::Storage::IStorageService>(std::make_shared<Kestrel::Storage::StorageService>());
    permanent.Add<Parlorama::ParloramaAccount>(std::make_shared<Parlorama::ParloramaAccount>());
    // The menu's groups without its panel: the provider adds its reset buttons there.
    auto menu = std::make_shared<Parlorama::DebugMenuController>();
    menu->AddGroup(std::string(Parlorama::DebugMenuController::DebugMainGroup));
    menu->AddGroup(std::string(Parlorama::DebugMenuController::DebugResetGroup));
    permanent.Add<Parlorama::DebugMenuController>(menu);

    // Builds one JSON object by hand, with a comma before each entry but the first.
    std::string stored = "{";
    for (int i = 0; i < 2000; ++i) {
        if (i > 0) stored += ',';
        // The answer count cycles through 0 to 6, so entries differ. Word_1000, the word measured
        // below, starts with 1000 % 7 = 6 correct answers.
        stored += "\"Word_" + std::to_string(i) + R"(":{"TotalCorrectPicks":3,"ContinuousCorrectPicks":1,"TotalCorrectAnswers":)" +
                  std::to_string(i % 7) + R"(,"SkipCount":2})";
    }
    stored += '}';
    // Has to be stored before the provider is made and initialised, so that it can start from the
    // 2,000 words.
    Platform::Preferences::SetString("Qzr.WordStatistics", stored);
    auto words = std::make_shared<Parlorama::WordStatisticProvider>();
    auto& data = Kestrel::Service::ServiceContainer::DataServices();
    data.Add<Parlorama::WordStatisticProvider>(words);
    data.Initialize();

    // Each pass changes the same existing word, so the map keeps its 2,000 entries however many
    // iterations run, and the cost per pass stays comparable.
    for (auto _ : state) words->AddCorrectAnswer("Word_1000", false);
    // Reads the result once, after the timed loop; DoNotOptimize keeps the compiler from dropping
    // the read.
    benchmark::DoNotOptimize(words->GetParameter("Word_1000", Parlorama::WordStatisticParameterName::TotalCorrectAnswers));
    // The container and engine are reset before their folder is removed. The locals words and menu
    // still hold their objects until the function returns.
    Kestrel::Service::ServiceContainer::Reset();
    Platform::Engine::Reset();
    std::filesystem::remove_all(folder);
}
// Adds the function to the list the benchmark runner works through; without it the function would
// compile but not run.
BENCHMARK(BM_AddCorrectAnswerOnTwoThousandWords);

}  // namespace
