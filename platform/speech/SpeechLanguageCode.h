#pragma once
// The recognizer's languages: one value per region tag, written with "_" (en_GB, ru_RU).

#include <string>
#include <string_view>

#include "platform/runtime/Type.h"

namespace Platform {

enum class SpeechLanguageCode {
    en_GB,
    en_US,
    en_AU,
    ru_RU,
    uk_UA,
    pt_BR,
    pt_PT,
    es_MX,
    es_ES,
    fr_FR,
    de_DE,
    it_IT,
    tr_TR,
    pl_PL,
    ar_SA,
    zh_CN,
    ja_JP,
    ko_KR,
};
PLATFORM_ENUM(SpeechLanguageCode, "Platform", en_GB, en_US, en_AU, ru_RU, uk_UA, pt_BR, pt_PT, es_MX, es_ES, fr_FR,
              de_DE, it_IT, tr_TR, pl_PL, ar_SA, zh_CN, ja_JP, ko_KR)

// The value named exactly so ("en_GB"; case matters, numbers are no names); false, out unchanged,
// for any other text.
bool TryParseSpeechLanguageCode(std::string_view text, SpeechLanguageCode& out);
// The region tag as the service writes it: "en-GB".
std::string ToRegionTag(SpeechLanguageCode code);

}  // namespace Platform
