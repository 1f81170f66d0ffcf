#pragma once
// The maker's backend as tests meet it: a FakeHttpService with the backend's routes and state,
// mounted in-process or on 127.0.0.1 like any fake service. Later features add their routes
// with RequireAccess, so that they answer 401 as the real one does.
//
// Authentication (/auth/v3/...): a guest sign-up issues a refresh token and access tokens; a
// refresh with a known refresh token issues new access tokens (401 for an unknown one); e-mail
// sign-up and sign-in start a challenge whose code tests read (ChallengeCode); an answer with the
// right code issues the account's tokens, a wrong one answers 400 with a renewed session. The
// e-mail routes need valid access tokens. Every token, session and code holds "+", "/" or "=" or
// is a code, and is handed to Scanner() when issued.
//
// User service (/<appId>/userservice/v3/user/...; access tokens required): the login decrypts
// "deviceId" with the pass phrase (400 when it cannot) and answers the set user record with a
// new "x-jwt-token"; the properties routes also need a JWT issued so, GET answers the held
// record and POST takes the body as its data with a new "lastModifiedDate". The mail route keeps
// the addresses it is sent. The app's settings route (POST .../userservice/v3/settings/; access
// tokens required) answers the set settings reply.
//
// News (GET /news/get; access tokens required): the page set for the request's "last_key" (the
// first page for none); an unknown key answers 404, and the first page is empty until one is set.
//
// Speech host (SpeechPath, the default speech address's path): a GET answers 405 as the real
// service answers a probe; RefuseSpeech makes the next probes fail as refused connections. Upload
// host (POST UploadPath): the body is kept and {"status":"ok"} answered; neither asks for tokens
// (QueueFault on the path makes an answer fail).

#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/testing/FakeHttpService.h"
#include "platform/testing/SecretScanner.h"

namespace Corvane::Services::Testing {

class FakeBackend : public Platform::Testing::FakeHttpService {
public:
    static constexpr std::string_view GuestSignUpPath = "/auth/v3/guestSignUp";
    static constexpr std::string_view RefreshTokensPath = "/auth/v3/refreshTokens";
    static constexpr std::string_view EmailSignUpPath = "/auth/v3/existing_user_email_sign_up";
    static constexpr std::string_view EmailSignInPath = "/auth/v3/email_sign_in";
    static constexpr std::string_view AnswerPath = "/auth/v3/answer_email_challenge";
    static constexpr int ExpiresInSec = 3600;

    explicit FakeBackend(std::string applicationId = "app1");

    std::string UserPath() const { return "/" + applicationId_ + "/userservice/v3/user/"; }
    std::string PropertiesPath() const { return "/" + applicationId_ + "/userservice/v3/user/properties"; }
    std::string SettingsPath() const { return "/" + applicationId_ + "/userservice/v3/settings/"; }
    static constexpr std::string_view MailPath = "/mailservice/v3/mail";
    // The analytics collectors: the older one's host answers ConsumerPath, the newer one posts to
    // EventsPath on the backend's server. Each checks its analytics key (401 otherwise); the
    // newer one also the tokens when they are sent. Accepted bodies are kept.
    static constexpr std::string_view ConsumerPath = "/consumer";
    static constexpr std::string_view EventsPath = "/analyticsservice/v1/events";
    // Both are handed to Scanner().
    void SetAnalyticsKeys(std::string consumerKey, std::string eventsKey);
    std::vector<std::string> ConsumerBodies() const;
    std::vector<std::string> EventsBodies() const;
    static constexpr std::string_view NewsPath = "/news/get";
    static constexpr std::string_view SpeechPath = "/v1/speech:recognize";
    static constexpr std::string_view UploadPath = "/operations/save";
    // The next `times` speech probes find no server.
    void RefuseSpeech(int times = 1);
    std::vector<std::string> UploadBodies() const;

    // The news page answered for that "last_key" ("" for the first page), as JSON text.
    void SetNewsPage(const std::string& lastKey, std::string json);

    // The key the login's identifiers are encrypted with.
    void SetLoginPassPhrase(std::string passPhrase);
    // The record the login answers (JSON text).
    void SetUserRecord(std::string json);
    // The record the properties GET answers (JSON text of userLongId, lastModifiedDate, data).
    void SetUserProperties(std::string json);
    // The reply of the settings route (JSON text; "{}" until set).
    void SetSettingsReply(std::string json);
    std::string UserPropertiesJson() const;
    // The decrypted device id of the latest login ("" before one).
    std::string LastDeviceId() const;
    std::vector<std::string> Mails() const;

    Platform::Testing::SecretScanner& Scanner() noexcept { return scanner_; }

    // While on, every access token issued so far answers 401 (tokens issued later are good).
    void ExpireAccessTokens();
    // Every refresh token issued so far answers 401.
    void RevokeRefreshTokens();

    // Nothing when the request carries a valid access token and its id token; else the 401 answer.
    std::optional<Platform::Testing::FakeResponse> RequireAccess(const Platform::Testing::FakeRequest& request) const;

    // The code e-mailed for the challenge the session belongs to ("" for an unknown session).
    std::string ChallengeCode(std::string_view session) const;
    // Of the newest challenge.
    std::string LastChallengeSession() const;
    std::string LastChallengeCode() const;
    // The newest tokens issued.
    std::string LastRefreshToken() const;
    std::string LastAccessToken() const;

private:
    struct Challenge {
        std::string email;
        std::string userName;
        std::string code;
    };

    // Under the lock.
    std::string Issue(std::string_view kind);
    std::string IssueTokens(const std::string& refreshToken, const std::optional<std::string>& email);
    std::string NewSession(const Challenge& challenge);

    Platform::Testing::FakeResponse GuestSignUp(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Refresh(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse StartChallenge(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Answer(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Login(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Properties(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Mail(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Settings(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Collect(const Platform::Testing::FakeRequest& request, bool newer);
    Platform::Testing::FakeResponse News(const Platform::Testing::FakeRequest& request);
    Platform::Testing::FakeResponse Upload(const Platform::Testing::FakeRequest& request);
    // RequireAccess and a JWT issued by the login.
    std::optional<Platform::Testing::FakeResponse> RequireJwt(const Platform::Testing::FakeRequest& request) const;

    mutable std::mutex mutex_;
    Platform::Testing::SecretScanner scanner_;
    std::size_t issued_ = 0;
    std::map<std::string, std::optional<std::string>> refreshTokens_;  // → the account's e-mail
    std::map<std::string, std::string> accessTokens_;                  // access → id token
    std::map<std::string, Challenge> challenges_;                      // by session
    std::string lastSession_;
    std::string lastRefreshToken_;
    std::string lastAccessToken_;
    std::string applicationId_;
    std::string passPhrase_;
    std::string userRecord_ = "{}";
    std::string userProperties_ = R"({"userLongId":0,"lastModifiedDate":null,"data":{}})";
    std::string settingsReply_ = "{}";
    std::string lastDeviceId_;
    std::set<std::string> jwts_;
    std::vector<std::string> mails_;
    std::string consumerKey_;
    std::string eventsKey_;
    std::vector<std::string> consumerBodies_;
    std::vector<std::string> eventsBodies_;
    std::map<std::string, std::string> newsPages_;  // by "last_key"
    std::vector<std::string> uploadBodies_;
    std::size_t modifications_ = 0;
};

}  // namespace Corvane::Services::Testing
