#pragma once
// The login's encryption of identifiers and the campaign id of a stored dynamic link.

#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Services {

class RemoteCommandUtils {
public:
    static constexpr std::size_t PassPhraseLength = 16;

    RemoteCommandUtils() = delete;

    // The set login pass phrase when it is 16 ASCII characters; none otherwise.
    static std::optional<std::string> LoginPassPhrase();
    // Base64 of AES-128-CBC (PKCS#7) of the text's ASCII bytes (others become "?"), the key the
    // MD5 of the pass phrase, the IV the pass phrase itself. None for none; InvalidOperationException
    // without a pass phrase. Only for the login's wire.
    static std::optional<std::string> Encrypt(const std::optional<std::string>& text);
    // The "campaign" query value of an absolute URI; none for anything else.
    static std::optional<std::string> GetActualInternalCampaignIdFromDynamicLink(const std::optional<std::string>& dynamicLinkValue);
};

}  // namespace Corvane::Services
