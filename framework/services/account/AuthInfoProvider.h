#pragma once
// Who this installation and this user are towards the backend: the install and device ids, the
// refresh token and e-mail of the account (stored), and in memory the access tokens, the older
// single JWT token and a running e-mail challenge.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/core/services/ServiceBase.h"
#include "foundation/engine/storage/IStorageService.h"
#include "foundation/engine/storage/StoredSetting.h"
#include "platform/runtime/Event.h"
#include "platform/runtime/Type.h"

namespace Corvane::Services {

struct AccessTokensCollection {
    std::string AccessToken;
    std::string IdToken;
    std::int32_t ExpiresInSec = 0;
    friend bool operator==(const AccessTokensCollection&, const AccessTokensCollection&) = default;
};

struct EmailChallengeSessionData {
    std::string EmailChallengeSession;
    std::string UserName;
    friend bool operator==(const EmailChallengeSessionData&, const EmailChallengeSessionData&) = default;
};

class AuthInfoProvider : public Kestrel::Service::ServiceBase {
    PLATFORM_CLASS(AuthInfoProvider, "Corvane.Services", PLATFORM_BASE(Kestrel::Service::ServiceBase))

public:
    static constexpr std::string_view InstallIdKeySuffix = "_install_token";
    static constexpr std::string_view DeviceIdKey = "Account.DeviceId";
    static constexpr std::string_view RefreshTokenKey = "Account.RefreshToken";
    static constexpr std::string_view EmailKey = "Account.Email";
    // What a phone reports for an id it will not give.
    static constexpr std::string_view EmptyId = "00000000-0000-0000-0000-000000000000";

    using Text = std::optional<std::string>;

    // The install id's key begins with the configuration's application id. Without a store the
    // "Permanent" layer's is taken.
    explicit AuthInfoProvider(std::shared_ptr<Kestrel::Storage::IStorageService> store = nullptr);

    // Subscribes to the account's reset.
    void Initialize() override;

    Platform::Event<const Text&> AccountEmailChanged;

    const std::string& InstallId();
    // Made first when the stored one is missing or empty.
    const std::string& DeviceId();
    const Text& RefreshToken();
    void SetRefreshToken(Text token);
    const Text& AccountEmail();
    // Raises AccountEmailChanged when the address differs from the stored one.
    void SetAccountEmail(Text email);
    bool LoggedIn();

    std::string JwtAccessToken;
    std::optional<AccessTokensCollection> AccessTokens;
    std::optional<EmailChallengeSessionData> EmailChallengeSession;
    // Real seconds since start-up when the current challenge was started; 0 when none.
    float LastEmailChallengeRequestTime = 0;

    void SetEmailChallengeSessionData(std::string emailChallengeSession, std::string userName);
    // Clears the account's part: refresh token, access tokens, e-mail, challenge.
    void ResetAccountAuthInfo();

    // The Android id, else the advertising id, else the engine's device identifier.
    static std::string MakeInstallId();
    static bool IsEmptyId(const Text& id) noexcept { return !id || id->empty() || *id == EmptyId; }

protected:
    void OnDispose() override;

private:
    void OnAccountReset();

    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<std::string>> installId_;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<Text>> deviceId_;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<Text>> refreshToken_;
    std::shared_ptr<Kestrel::Engine::Settings::StoredSetting<Text>> email_;
    Platform::EventToken accountReset_;
};

}  // namespace Corvane::Services
