#include "framework/services/backend/RemoteCommandUtils.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "foundation/core/util/ParsedUri.h"
#include "foundation/core/util/UriHelper.h"
#include "framework/services/backend/FrameworkSecrets.h"
#include "platform/crypto/Crypto.h"
#include "platform/runtime/Exceptions.h"
#include "platform/storage/Json.h"

namespace Corvane::Services {

namespace {

// One "?" per UTF-16 unit of a character outside ASCII.
std::vector<std::uint8_t> AsciiBytes(std::string_view text) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            bytes.push_back(lead);
            ++i;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        bytes.insert(bytes.end(), length == 4 ? 2 : 1, '?');
        i = std::min(text.size(), i + length);
    }
    return bytes;
}

}  // namespace

std::optional<std::string> RemoteCommandUtils::LoginPassPhrase() {
    const std::optional<std::string>& phrase = FrameworkSecrets::Get().loginPassPhrase;
    if (!phrase || phrase->size() != PassPhraseLength) return std::nullopt;
    if (!std::all_of(phrase->begin(), phrase->end(), [](char c) { return c > 0x20 && c < 0x7F; })) return std::nullopt;
    return phrase;
}

std::optional<std::string> RemoteCommandUtils::Encrypt(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const std::optional<std::string> phrase = LoginPassPhrase();
    if (!phrase) throw Platform::InvalidOperationException("Login pass phrase is not set");
    const Platform::Md5Digest key = Platform::Md5(*phrase);
    const std::vector<std::uint8_t> iv(phrase->begin(), phrase->end());
    const std::vector<std::uint8_t> plain = AsciiBytes(*text);
    return Platform::Json::ToBase64(Platform::Aes128CbcEncrypt(key, iv, plain));
}

std::optional<std::string> RemoteCommandUtils::GetActualInternalCampaignIdFromDynamicLink(const std::optional<std::string>& dynamicLinkValue) {
    if (!dynamicLinkValue || dynamicLinkValue->empty()) return std::nullopt;
    const std::optional<Kestrel::Uri::ParsedUri> uri = Kestrel::Uri::ParsedUri::TryCreate(*dynamicLinkValue);
    if (!uri) return std::nullopt;
    const Kestrel::Uri::UriHelper::Parameters parameters = Kestrel::Uri::UriHelper::DecodeQueryParameters(*uri);
    const std::string* campaign = parameters.TryGet("campaign");
    if (campaign == nullptr) return std::nullopt;
    return *campaign;
}

}  // namespace Corvane::Services
