#pragma once
// Shared by the localization tests: a fresh engine with the persistent data folder in a temporary
// folder, the localization settings registered with one CSV provider whose built-in asset is
// "Localization/Local", and a scripted provider (languages written right to left when named in
// rightToLeft).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/engine/localization/CsvLocalizatorTextsProvider.h"
#include "foundation/engine/localization/ILocalizatorTextsProvider.h"
#include "foundation/engine/localization/Localizator.h"
#include "foundation/engine/localization/LocalizatorConfig.h"
#include "platform/engine/DataAsset.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TextAsset.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/Files.h"
#include "platform/storage/tests/TempFolder.h"

namespace Kestrel::Engine::Localization::Testing {

// Hands out the languages it is given and their texts; counts its reads; fails when told to.
class ScriptedProvider : public Platform::DataAssetT<ScriptedProvider>, public virtual ILocalizatorTextsProvider {
public:
    std::string Id() const override { return "Scripted"; }
    std::string FilePath() const override { return {}; }
    TimeUtil::DateTime UpdateDate() override { return TimeUtil::MinDate; }
    bool Load() override {
        ++loads;
        if (!failure.empty()) throw Platform::InvalidOperationException(failure);
        Localizator::LanguageList languages;
        for (const std::string& name : names)
            languages.push_back(std::make_shared<LanguageInfo>(name, rightToLeft.contains(name), ""));
        Localizator::SetLanguages(languages);
        return alwaysLoaded || !names.empty();
    }
    void LoadLanguage(LanguageInfo& language) override {
        ++languageLoads;
        for (const auto& [id, text] : texts[language.Name]) language.AddString(id, text);
    }
    void RewriteLocalizationFile() override {}

    std::vector<std::string> names;
    std::set<std::string> rightToLeft;
    // Load reports headers even without a language (a texts file without language columns).
    bool alwaysLoaded = false;
    std::map<std::string, std::map<std::string, std::string>> texts;
    std::string failure;
    int loads = 0;
    int languageLoads = 0;
};

class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Engine::Reset();
        Platform::Debug::SetSink(&log);  // Engine::Reset put the default sink back
        Platform::AppPaths::SetPersistentDataPath(folder.path());
        config = &Platform::DataAsset::Create<LocalizatorConfig>();
        Platform::Resources::Register("Localization/LocalizatorConfig", *config);
        csv = &Platform::DataAsset::Create<CsvLocalizatorTextsProvider>();
        csv->_textAssetReference = TextAssetReference("Local", "guid", "Assets/Resources/Localization/Local.csv");
        UseProviders({csv});
    }
    void TearDown() override { Platform::Engine::Reset(); }

    void UseProviders(std::vector<Platform::DataAsset*> providers) {
        ChildAssetProperty::ItemList items;
        for (Platform::DataAsset* p : providers) items.emplace_back(p);
        config->_localizatorTextsProviders.SetItems(std::move(items));
    }
    // The built-in texts file.
    static void BuiltIn(std::string_view text) {
        Platform::Resources::Register("Localization/Local", Platform::TextAsset::Create("Local", text));
    }
    // The downloaded copy in the persistent data folder.
    void Copy(std::string_view text) const { Platform::Files::WriteText(folder / "Localization_Local.csv", text); }

    static std::vector<std::string> Names() { return Localizator::LanguageNames(); }
    std::vector<std::string> Lines(Platform::LogType type) const {
        std::vector<std::string> lines;
        for (const auto& e : log.entries())
            if (e.type == type) lines.push_back(e.message);
        return lines;
    }

    Platform::Testing::TempFolder folder;
    Platform::RecordingLogSink log;
    LocalizatorConfig* config = nullptr;
    CsvLocalizatorTextsProvider* csv = nullptr;
};

}  // namespace Kestrel::Engine::Localization::Testing
