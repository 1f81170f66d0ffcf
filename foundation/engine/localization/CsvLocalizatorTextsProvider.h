#pragma once
// The texts provider of one CSV texts file: one column per language, one row per text id.
//
//   record 1, header:     the key column name ("Key"), then the language names ("English", ...);
//                         a column with an empty header is not a language
//   record 2, tags:       the languages' locale tags (may be empty)
//   record 3, right to left: empty for false, else "true" or "false" in any letter case
//   record 4 and later:   the text id, then its text in each language
//
// The text is the persistent copy "Localization_<Id>.csv" in the persistent data folder when that
// file exists (an empty one means no text), else the built-in text asset. It is read afresh by
// every header and column read. A persistent copy whose header read fails is reported and
// passed over for the built-in asset until the next Load.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/core/util/TimeUtil.h"
#include "foundation/engine/assets/AssetReference.h"
#include "foundation/engine/localization/ILocalizatorTextsProvider.h"
#include "foundation/engine/localization/LanguageInfo.h"
#include "platform/engine/DataAsset.h"
#include "platform/runtime/Members.h"
#include "platform/runtime/Type.h"

namespace Kestrel::Engine::Localization {

class CsvLocalizatorTextsProvider : public Platform::DataAssetT<CsvLocalizatorTextsProvider>,
                                    public virtual ILocalizatorTextsProvider {
    PLATFORM_CLASS(CsvLocalizatorTextsProvider, "Kestrel.Engine.Localization", PLATFORM_INTERFACES(ILocalizatorTextsProvider),
                   PLATFORM_FIELD(_id), PLATFORM_FIELD(_updateDate), PLATFORM_FIELD(_keyColumnName),
                   PLATFORM_FIELD(_textAssetReference), PLATFORM_FIELD(_downloadUrl), PLATFORM_FIELD(_isLoaded))

public:
    // The text of the minimum date, which UpdateDate reads as TimeUtil::MinDate.
    static constexpr std::string_view MinDateText = "0001-01-01T00:00:00.0000000";

    CsvLocalizatorTextsProvider() = default;
    CsvLocalizatorTextsProvider(const CsvLocalizatorTextsProvider&) = default;

    std::string Id() const override { return _id; }
    // The persistent data folder + "Localization_<Id>.csv".
    std::string FilePath() const override;
    // The built-in date: "yyyy-MM-ddTHH:mm:ss.fffffff" with an optional "Z" or "+HH:mm"/"-HH:mm"
    // (none: UTC). An empty text becomes the minimum date's first; one that does not parse is
    // reported ("Can't parse <text> for <culture name>") and gives TimeUtil::MinDate.
    TimeUtil::DateTime UpdateDate() override;
    // Stores the date in that form ("Z"; the minimum date without a zone).
    void SetUpdateDate(TimeUtil::DateTime date);
    bool Load() override;
    void LoadLanguage(LanguageInfo& language) override;
    // Writes the built-in text over the persistent copy (atomically); nothing without the asset.
    void RewriteLocalizationFile() override;

    // The text ids of the file, in row order; empty when there is no text.
    std::vector<std::string> GetAllTids() const;
    static void LoadSingleLanguageText(LanguageInfo& language, std::string id, std::string text) {
        language.AddString(std::move(id), std::move(text));
    }

    const std::string& KeyColumnName() const noexcept { return _keyColumnName; }
    const Engine::TextAssetReference& TextAssetReference() const noexcept { return _textAssetReference; }
    const std::string& DownloadUrl() const noexcept { return _downloadUrl; }

    // Reads the header rows of text and hands its languages to Localizator::SetLanguages. Without
    // headersOnly, every text row then goes to every known language, which is marked loaded.
    // FormatException (CsvException for the syntax) for a bad header.
    static void ReadHeaders(std::string_view keyColumnName, std::string_view text, bool headersOnly);
    // As ReadHeaders, without handing the languages on: FormatException (CsvException for the
    // syntax) when text is no texts file of this key column.
    static void CheckHeaders(std::string_view keyColumnName, std::string_view text);
    // Adds the texts of the language's column. A row without a cell there adds nothing; a CSV
    // error is reported naming source and the line, and the rows before it stay.
    static void ReadColumn(LanguageInfo& language, std::string_view text, std::string_view source);

    // Editor-set values.
    std::string _id = "Local";
    std::string _updateDate;
    std::string _keyColumnName = "Key";
    Engine::TextAssetReference _textAssetReference;
    std::string _downloadUrl;
    bool _isLoaded = false;

private:
    struct Texts {
        std::string text;
        std::string source;  // for error lines
        bool persistentCopy;
    };
    // The texts file text: the persistent copy unless it is passed over, else the built-in asset.
    std::optional<Texts> ReadTexts() const;
    std::optional<Texts> BuiltInTexts() const;
    std::string FileName() const { return "Localization_" + _id + ".csv"; }

    bool _persistentCopyRejected = false;
};

}  // namespace Kestrel::Engine::Localization
