#pragma once
// Commands that need the access tokens: sent with "x-brindlewick-access-token" and
// "x-brindlewick-id-token", queued by the backend client until tokens are held. A first 401 to
// a request that carried them clears the tokens and suspends the command (Suspended) so the
// client gets new ones; a 400 with a body ends it at once with the server's message.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/services/backend/RemoteCommandV2Base.h"
#include "platform/runtime/Event.h"

namespace Corvane::Services {

class RemoteCommandV3Base : public RemoteCommandV2Base {
    PLATFORM_CLASS(RemoteCommandV3Base, "Corvane.Services", PLATFORM_ABSTRACT)

public:
    static constexpr std::string_view AccessTokenHeaderName = "x-brindlewick-access-token";
    static constexpr std::string_view IdTokenHeaderName = "x-brindlewick-id-token";

    // The backend's error body.
    struct ErrorResponseV3 {
        std::optional<std::string> Message;
        static constexpr auto JsonMembers() { return std::tuple{Platform::Json::Member("message", &ErrorResponseV3::Message)}; }
    };

    Platform::Event<RemoteCommandV3Base&> Suspended;

    int TryAfterSuspendCount() const noexcept { return tryAfterSuspendCount_; }

protected:
    RemoteCommandV3Base() = default;

    // The V2 request with the token headers when the URL may carry them; null without an
    // access-token record.
    std::shared_ptr<Platform::HttpRequest> CreateHttpRequest(const Platform::Url& uri, Platform::HttpMethod method,
                                                             bool addContentHeaders, bool addJwtToken) override;
    void TryEndWithError(const std::shared_ptr<Platform::HttpRequest>& response) override;

    // The body read as a T; nothing without a response or when it is not one (error line).
    template <class T>
    std::optional<T> GetServerMessageV3(const std::shared_ptr<Platform::HttpRequest>& response) {
        if (!response) return std::nullopt;
        try {
            return Platform::Json::Deserialize<T>(response->Body());
        } catch (const std::exception& error) {
            Log(Platform::LogType::Error, Name() + " " + error.what());
            return std::nullopt;
        }
    }
    void WarnServerMessage(int status);
    // Whether the latest request carried the token headers.
    bool SentTokens() const noexcept { return sentTokens_; }

private:
    int tryAfterSuspendCount_ = 2;
    bool sentTokens_ = false;
};

}  // namespace Corvane::Services
