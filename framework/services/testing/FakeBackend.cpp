/*
 * Answers the backend's routes from state held in memory under one mutex, which is not recursive.
 * The constructor binds the routes to handlers; a handler that needs tokens calls RequireAccess or
 * RequireJwt first, as these take the lock themselves, and only then locks and touches the state.
 * Tokens come from a guest sign-up, a refresh or an answered challenge, all through IssueTokens,
 * and a login adds the JWT that the properties and mail routes ask for. The Set methods prepare
 * answers, and the getters return copies of what was received or issued.
 */
#include "framework/services/testing/FakeBackend.h"

#include <utility>

#include "platform/crypto/Crypto.h"
#include "platform/storage/Json.h"

namespace Corvane::Services::Testing {

using Platform::HttpMethod;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;

namespace {

// A missing member and one that is not a string both read as "", so callers need a single
// emptiness check to refuse either.
std::string Member(const Platform::Json::Value& body, const char* name) {
    const auto it = body.find(name);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The body as a JSON object; an empty one when it is none.
Platform::Json::Value ObjectBody(const FakeRequest& request) {
    Platform::Json::Value body;
    if (!Platform::Json::TryParse(request.body, body) || !body.is_object()) return Platform::Json::Value::object();
    return body;
}

// The one shape of the plain answers, refusals and successes alike: an object with a "message"
// member.
FakeResponse Message(int status, std::string_view message) {
    Platform::Json::Value body = {{"message", message}};
    return FakeResponse::Json(body.dump(), status);
}

}  // namespace

// The handlers capture this, so the object must stay in place while requests can arrive. Sign-up
// and sign-in by e-mail share StartChallenge, which does not check whether the address is already
// known.
FakeBackend::FakeBackend(std::string applicationId) : applicationId_(std::move(applicationId)) {
    Route(HttpMethod::Post, UserPath(), [this](const FakeRequest& r) { return Login(r); });
    Route(HttpMethod::Get, PropertiesPath(), [this](const FakeRequest& r) { return Properties(r); });
    Route(HttpMethod::Post, PropertiesPath(), [this](const FakeRequest& r) { return Properties(r); });
    Route(HttpMethod::Post, std::string(MailPath), [this](const FakeRequest& r) { return Mail(r); });
    Route(HttpMethod::Post, SettingsPath(), [this](const FakeRequest& r) { return Settings(r); });
    Route(HttpMethod::Post, std::string(GuestSignUpPath), [this](const FakeRequest& r) { return GuestSignUp(r); });
    Route(HttpMethod::Get, std::string(RefreshTokensPath), [this](const FakeRequest& r) { return Refresh(r); });
    Route(HttpMethod::Post, std::string(EmailSignUpPath), [this](const FakeRequest& r) { return StartChallenge(r); });
    Route(HttpMethod::Post, std::string(EmailSignInPath), [this](const FakeRequest& r) { return StartChallenge(r); });
    Route(HttpMethod::Post, std::string(AnswerPath), [this](const FakeRequest& r) { return Answer(r); });
    Route(HttpMethod::Post, std::string(ConsumerPath), [this](const FakeRequest& r) { return Collect(r, false); });
    Route(HttpMethod::Post, std::string(EventsPath), [this](const FakeRequest& r) { return Collect(r, true); });
    Route(HttpMethod::Get, std::string(NewsPath), [this](const FakeRequest& r) { return News(r); });
    Route(HttpMethod::Get, std::string(SpeechPath), [](const FakeRequest&) {
        return FakeResponse::Json(R"({"error":{"code":405,"message":"Method GET not allowed"}})", 405);
    });
    Route(HttpMethod::Post, std::string(UploadPath), [this](const FakeRequest& r) { return Upload(r); });
}

void FakeBackend::SetAnalyticsKeys(std::string consumerKey, std::string eventsKey) {
    std::lock_guard lock(mutex_);
    // The keys go to the scanner before the moves below, which leave the parameters without a
    // dependable value.
    scanner_.Add(consumerKey);
    scanner_.Add(eventsKey);
    consumerKey_ = std::move(consumerKey);
    eventsKey_ = std::move(eventsKey);
}

// A copy made under the lock, so requests that arrive later do not change the list a test is
// looking at.
std::vector<std::string> FakeBackend::ConsumerBodies() const {
    std::lock_guard lock(mutex_);
    return consumerBodies_;
}

// The faults are queued on the path in front of the route; once they are used up, probes get the
// route's 405 again.
void FakeBackend::RefuseSpeech(int times) {
    QueueFault(HttpMethod::Get, SpeechPath, Platform::Testing::FakeFault::ConnectionFailed(), times);
}

std::vector<std::string> FakeBackend::UploadBodies() const {
    std::lock_guard lock(mutex_);
    return uploadBodies_;
}

FakeResponse FakeBackend::Upload(const FakeRequest& request) {
    std::lock_guard lock(mutex_);
    uploadBodies_.push_back(request.body);
    return FakeResponse::Json(R"({"status":"ok"})");
}

std::vector<std::string> FakeBackend::EventsBodies() const {
    std::lock_guard lock(mutex_);
    return eventsBodies_;
}

FakeResponse FakeBackend::Collect(const FakeRequest& request, bool newer) {
    // Tokens are optional for the newer collector, but once the access header is present the pair
    // must be valid. This check stands before the lock because RequireAccess locks the same mutex.
    if (newer && request.Header("x-brindlewick-access-token"))
        if (auto refused = RequireAccess(request)) return *refused;
    const auto key = request.Header("x-brindlewick-analytics-key");
    std::lock_guard lock(mutex_);
    const std::string& expected = newer ? eventsKey_ : consumerKey_;
    // A missing header never equals the expected key. The test for an unset key comes first, so
    // that an empty header cannot match it.
    if (expected.empty() || key != expected) return Message(401, "Unknown analytics key");
    (newer ? eventsBodies_ : consumerBodies_).push_back(request.body);
    return Message(200, "ok");
}

void FakeBackend::SetNewsPage(const std::string& lastKey, std::string json) {
    std::lock_guard lock(mutex_);
    newsPages_[lastKey] = std::move(json);
}

FakeResponse FakeBackend::News(const FakeRequest& request) {
    if (auto refused = RequireAccess(request)) return *refused;
    // No "last_key" and an empty one both mean the first page. A page set for "" is found in the
    // map below, and the built-in empty page only answers when there is none.
    const std::string key = request.QueryValue("last_key").value_or("");
    std::lock_guard lock(mutex_);
    if (const auto it = newsPages_.find(key); it != newsPages_.end()) return FakeResponse::Json(it->second);
    if (key.empty()) return FakeResponse::Json(R"({"news":[],"last_key":""})");
    return Message(404, "No such news page");
}

// Refresh tokens stay valid, so a client can recover with a refresh. Issued JWTs stay too, but the
// routes that need them refuse until new access tokens are sent along.
void FakeBackend::ExpireAccessTokens() {
    std::lock_guard lock(mutex_);
    accessTokens_.clear();
}

// Access tokens already issued go on working; only the next refresh with an old token fails.
void FakeBackend::RevokeRefreshTokens() {
    std::lock_guard lock(mutex_);
    refreshTokens_.clear();
}

std::optional<FakeResponse> FakeBackend::RequireAccess(const FakeRequest& request) const {
    const auto access = request.Header("x-brindlewick-access-token");
    const auto id = request.Header("x-brindlewick-id-token");
    std::lock_guard lock(mutex_);
    const auto it = access ? accessTokens_.find(*access) : accessTokens_.end();
    // The two tokens must come from the same issue: an access token sent with the id token of
    // another one is refused, as is one sent without an id token.
    if (it != accessTokens_.end() && id == it->second) return std::nullopt;
    return Message(401, "Unauthorized");
}

std::string FakeBackend::ChallengeCode(std::string_view session) const {
    std::lock_guard lock(mutex_);
    const auto it = challenges_.find(std::string(session));
    return it != challenges_.end() ? it->second.code : std::string();
}

std::string FakeBackend::LastChallengeSession() const {
    std::lock_guard lock(mutex_);
    return lastSession_;
}

// Takes the lock twice, once in each call, so it must not be called with the mutex held.
std::string FakeBackend::LastChallengeCode() const { return ChallengeCode(LastChallengeSession()); }

std::string FakeBackend::LastRefreshToken() const {
    std::lock_guard lock(mutex_);
    return lastRefreshToken_;
}

std::string FakeBackend::LastAccessToken() const {
    std::lock_guard lock(mutex_);
    return lastAccessToken_;
}

// The counter is shared by all kinds, which keeps every value unique. In a fresh backend a guest
// sign-up gets "rt1+Qx/1w==" as its refresh token, then an access token numbered 2 and an id token
// numbered 3.
std::string FakeBackend::Issue(std::string_view kind) {
    const std::string n = std::to_string(++issued_);
    std::string secret = std::string(kind) + n + "+Qx/" + n + "w==";
    scanner_.Add(secret);
    return secret;
}

// Adds a new access and id pair without removing older pairs, so earlier access tokens stay good
// until ExpireAccessTokens. The "expires_in" value is only reported; nothing here times a token
// out.
std::string FakeBackend::IssueTokens(const std::string& refreshToken, const std::optional<std::string>& email) {
    const std::string access = Issue("at");
    const std::string id = Issue("it");
    accessTokens_[access] = id;
    refreshTokens_[refreshToken] = email;
    lastRefreshToken_ = refreshToken;
    lastAccessToken_ = access;
    Platform::Json::Value body = {{"refresh_token", refreshToken}, {"access_token", access}, {"id_token", id}, {"expires_in", ExpiresInSec}};
    if (email) body["email"] = *email;
    return body.dump();
}

// Stores the challenge under a fresh session and makes it the one LastChallengeSession reports,
// also when Answer renews a session after a wrong code.
std::string FakeBackend::NewSession(const Challenge& challenge) {
    std::string session = Issue("ecs");
    challenges_[session] = challenge;
    lastSession_ = session;
    return session;
}

FakeResponse FakeBackend::GuestSignUp(const FakeRequest& request) {
    if (Member(ObjectBody(request), "install_id").empty()) return Message(400, "InstallIdRequired");
    std::lock_guard lock(mutex_);
    return FakeResponse::Json(IssueTokens(Issue("rt"), std::nullopt));
}

FakeResponse FakeBackend::Refresh(const FakeRequest& request) {
    const auto token = request.QueryValue("refresh_token");
    std::lock_guard lock(mutex_);
    const auto it = token ? refreshTokens_.find(*token) : refreshTokens_.end();
    if (it == refreshTokens_.end()) return Message(401, "InvalidRefreshToken");
    // Copied because IssueTokens writes the same map entry. The refresh token itself is kept and
    // sent back unchanged, still tied to its e-mail.
    const std::optional<std::string> email = it->second;
    return FakeResponse::Json(IssueTokens(*token, email));
}

FakeResponse FakeBackend::StartChallenge(const FakeRequest& request) {
    if (auto refused = RequireAccess(request)) return *refused;
    const std::string email = Member(ObjectBody(request), "email");
    if (email.empty()) return Message(400, "EmailRequired");
    std::lock_guard lock(mutex_);
    // Braces evaluate left to right, so the name reads the counter before the code raises it and
    // both carry the same number. After one guest sign-up the counter is 3, which gives "user4",
    // code 481504 and a session numbered 5.
    Challenge challenge{email, "user" + std::to_string(issued_ + 1), std::to_string(481500 + ++issued_)};
    // Issue registers only the values it makes itself, so the code has to be handed over here.
    scanner_.Add(challenge.code);
    const std::string session = NewSession(challenge);
    Platform::Json::Value body = {{"email_challenge_session", session}, {"user_name", challenge.userName}};
    return FakeResponse::Json(body.dump());
}

FakeResponse FakeBackend::Answer(const FakeRequest& request) {
    if (auto refused = RequireAccess(request)) return *refused;
    const Platform::Json::Value body = ObjectBody(request);
    std::lock_guard lock(mutex_);
    const auto it = challenges_.find(Member(body, "email_challenge_session"));
    // An unknown session and a wrong user name get the same answer, and the challenge stays open.
    if (it == challenges_.end() || it->second.userName != Member(body, "user_name"))
        return Message(400, "EmailChallengeSessionNotFound");
    // The copy must precede the erase, which destroys the entry. Erasing before the code is
    // compared makes each session good for one answer only.
    const Challenge challenge = it->second;
    challenges_.erase(it);
    if (Member(body, "answer") != challenge.code) {
        // The renewed session keeps the user name and the code, so the code read earlier still
        // works, but only with the new session. The number of attempts is not limited.
        const std::string session = NewSession(challenge);
        Platform::Json::Value answer = {
            {"message", "WrongConfirmationCodeError"}, {"email_challenge_session", session}, {"user_name", challenge.userName}};
        return FakeResponse::Json(answer.dump(), 400);
    }
    // A new refresh token is issued for the e-mail's account; the guest's refresh token is not
    // withdrawn.
    return FakeResponse::Json(IssueTokens(Issue("rt"), challenge.email));
}

void FakeBackend::SetLoginPassPhrase(std::string passPhrase) {
    std::lock_guard lock(mutex_);
    passPhrase_ = std::move(passPhrase);
}

void FakeBackend::SetUserRecord(std::string json) {
    std::lock_guard lock(mutex_);
    userRecord_ = std::move(json);
}

void FakeBackend::SetUserProperties(std::string json) {
    std::lock_guard lock(mutex_);
    userProperties_ = std::move(json);
}

void FakeBackend::SetSettingsReply(std::string json) {
    std::lock_guard lock(mutex_);
    settingsReply_ = std::move(json);
}

std::string FakeBackend::UserPropertiesJson() const {
    std::lock_guard lock(mutex_);
    return userProperties_;
}

std::string FakeBackend::LastDeviceId() const {
    std::lock_guard lock(mutex_);
    return lastDeviceId_;
}

std::vector<std::string> FakeBackend::Mails() const {
    std::lock_guard lock(mutex_);
    return mails_;
}

// The access tokens are checked before the JWT, so with both invalid the answer is "Unauthorized"
// and not "InvalidJwt".
std::optional<FakeResponse> FakeBackend::RequireJwt(const FakeRequest& request) const {
    if (auto refused = RequireAccess(request)) return refused;
    const auto jwt = request.Header("x-jwt-token");
    std::lock_guard lock(mutex_);
    if (jwt && jwts_.contains(*jwt)) return std::nullopt;
    return Message(401, "InvalidJwt");
}

FakeResponse FakeBackend::Login(const FakeRequest& request) {
    if (auto refused = RequireAccess(request)) return *refused;
    const std::string encrypted = Member(ObjectBody(request), "deviceId");
    std::lock_guard lock(mutex_);
    std::vector<std::uint8_t> cipher;
    std::string deviceId;
    try {
        // The pass phrase serves twice: its MD5 digest is the 16-byte AES-128 key, and its own
        // bytes are the initialization vector, which must fill one 16-byte block. Any other length
        // is refused before decrypting.
        if (passPhrase_.size() != 16 || !Platform::Json::TryFromBase64(encrypted, cipher)) return Message(400, "DeviceIdUnreadable");
        const Platform::Md5Digest key = Platform::Md5(passPhrase_);
        const std::vector<std::uint8_t> iv(passPhrase_.begin(), passPhrase_.end());
        const std::vector<std::uint8_t> plain = Platform::Aes128CbcDecrypt(key, iv, cipher);
        deviceId.assign(plain.begin(), plain.end());
    } catch (const Platform::CryptoException&) {
        return Message(400, "DeviceIdUnreadable");
    }
    // Reached only after a successful decryption, so a refused login leaves the last device id and
    // the set of JWTs as they were. Earlier JWTs remain valid after a new login.
    lastDeviceId_ = deviceId;
    const std::string jwt = Issue("jwt");
    jwts_.insert(jwt);
    FakeResponse answer = FakeResponse::Json(userRecord_);
    answer.headers.push_back({"x-jwt-token", jwt});
    return answer;
}

FakeResponse FakeBackend::Properties(const FakeRequest& request) {
    if (auto refused = RequireJwt(request)) return *refused;
    std::lock_guard lock(mutex_);
    if (request.method == HttpMethod::Post) {
        Platform::Json::Value data;
        if (!Platform::Json::TryParse(request.body, data) || !data.is_object()) return Message(400, "DataRequired");
        Platform::Json::Value record = Platform::Json::Parse(userProperties_);
        // The posted object replaces the old data as a whole and is not merged into it; other
        // members such as "userLongId" are kept. The first write is stamped with second 11, the
        // second with 12, so a test can tell them apart.
        record["data"] = data;
        record["lastModifiedDate"] = "2024-01-01T00:00:" + std::to_string(10 + ++modifications_) + "Z";
        userProperties_ = record.dump();
    }
    // Both methods end here, so a POST answers the record as it stands after the write.
    return FakeResponse::Json(userProperties_);
}

FakeResponse FakeBackend::Mail(const FakeRequest& request) {
    if (auto refused = RequireJwt(request)) return *refused;
    const Platform::Json::Value body = ObjectBody(request);
    std::lock_guard lock(mutex_);
    const auto emails = body.find("emails");
    if (emails == body.end() || !emails->is_array()) return Message(400, "EmailsRequired");
    // Entries that are not strings are skipped without an error, and addresses add up over
    // requests, duplicates included.
    for (const auto& email : *emails)
        if (email.is_string()) mails_.push_back(email.get<std::string>());
    return FakeResponse::Json("{}");
}

FakeResponse FakeBackend::Settings(const FakeRequest& request) {
    if (auto refused = RequireAccess(request)) return *refused;
    std::lock_guard lock(mutex_);
    return FakeResponse::Json(settingsReply_);
}

}  // namespace Corvane::Services::Testing
