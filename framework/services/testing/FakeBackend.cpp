#include "framework/services/testing/FakeBackend.h"

#include <utility>

#include "platform/storage/Json.h"

namespace Corvane::Services::Testing {

using Platform::HttpMethod;
using Platform::Testing::FakeRequest;
using Platform::Testing::FakeResponse;

namespace {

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

FakeResponse Message(int status, std::string_view message) {
    Platform::Json::Value body = {{"message", message}};
    return FakeResponse::Json(body.dump(), status);
}

}  // namespace

FakeBackend::FakeBackend() {
    Route(HttpMethod::Post, std::string(GuestSignUpPath), [this](const FakeRequest& r) { return GuestSignUp(r); });
    Route(HttpMethod::Get, std::string(RefreshTokensPath), [this](const FakeRequest& r) { return Refresh(r); });
    Route(HttpMethod::Post, std::string(EmailSignUpPath), [this](const FakeRequest& r) { return StartChallenge(r); });
    Route(HttpMethod::Post, std::string(EmailSignInPath), [this](const FakeRequest& r) { return StartChallenge(r); });
    Route(HttpMethod::Post, std::string(AnswerPath), [this](const FakeRequest& r) { return Answer(r); });
}

void FakeBackend::ExpireAccessTokens() {
    std::lock_guard lock(mutex_);
    accessTokens_.clear();
}

void FakeBackend::RevokeRefreshTokens() {
    std::lock_guard lock(mutex_);
    refreshTokens_.clear();
}

std::optional<FakeResponse> FakeBackend::RequireAccess(const FakeRequest& request) const {
    const auto access = request.Header("x-brindlewick-access-token");
    const auto id = request.Header("x-brindlewick-id-token");
    std::lock_guard lock(mutex_);
    const auto it = access ? accessTokens_.find(*access) : accessTokens_.end();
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

std::string FakeBackend::LastChallengeCode() const { return ChallengeCode(LastChallengeSession()); }

std::string FakeBackend::LastRefreshToken() const {
    std::lock_guard lock(mutex_);
    return lastRefreshToken_;
}

std::string FakeBackend::LastAccessToken() const {
    std::lock_guard lock(mutex_);
    return lastAccessToken_;
}

std::string FakeBackend::Issue(std::string_view kind) {
    const std::string n = std::to_string(++issued_);
    std::string secret = std::string(kind) + n + "+Qx/" + n + "w==";
    scanner_.Add(secret);
    return secret;
}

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
    const std::optional<std::string> email = it->second;
    return FakeResponse::Json(IssueTokens(*token, email));
}

FakeResponse FakeBackend::StartChallenge(const FakeRequest& request) {
    if (auto refused = RequireAccess(request)) return *refused;
    const std::string email = Member(ObjectBody(request), "email");
    if (email.empty()) return Message(400, "EmailRequired");
    std::lock_guard lock(mutex_);
    Challenge challenge{email, "user" + std::to_string(issued_ + 1), std::to_string(481500 + ++issued_)};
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
    if (it == challenges_.end() || it->second.userName != Member(body, "user_name"))
        return Message(400, "EmailChallengeSessionNotFound");
    const Challenge challenge = it->second;
    challenges_.erase(it);
    if (Member(body, "answer") != challenge.code) {
        const std::string session = NewSession(challenge);
        Platform::Json::Value answer = {
            {"message", "WrongConfirmationCodeError"}, {"email_challenge_session", session}, {"user_name", challenge.userName}};
        return FakeResponse::Json(answer.dump(), 400);
    }
    return FakeResponse::Json(IssueTokens(Issue("rt"), challenge.email));
}

}  // namespace Corvane::Services::Testing
