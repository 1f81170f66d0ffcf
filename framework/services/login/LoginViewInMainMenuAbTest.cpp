/*
 * Decides whether to offer the login in the main menu from the login state, a per-object shown
 * flag, A/B settings parsed from text and the session counter. IsNeedToShow asks about login and
 * the flag first and reads the settings afresh on each call that gets that far. A missing account
 * or an option without an underscore gives default settings, whose Show is false, so the answer is
 * no.
 */
#include "framework/services/login/LoginViewInMainMenuAbTest.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "foundation/core/services/ServiceContainer.h"
#include "framework/services/account/AccountBase.h"
#include "framework/services/account/AuthInfoProvider.h"
#include "framework/services/analytics/AnalyticService.h"
#include "platform/engine/Debug.h"
#include "platform/runtime/Culture.h"
#include "platform/runtime/NumberFormat.h"

namespace Corvane::Playforge::Account {

namespace {

using Kestrel::Service::ServiceContainer;

// Keeps empty pieces: "a;" gives "a" and "", and empty text gives one empty piece. The pieces are
// views, so the text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The unsigned char parameter matters: tolower has undefined behaviour for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

LoginViewInMainMenuAbTest::AbTestSettings LoginViewInMainMenuAbTest::ParseSettings(const std::optional<std::string>& option) {
    AbTestSettings settings;
    if (!option) return settings;
    const std::string& text = *option;
    const std::size_t first = text.find('_');
    if (first == std::string::npos) return settings;
    const std::size_t next = text.find('_', first + 1);
    // Takes what lies between the first and second underscore, or the whole rest without a second:
    // "A_{Show:true;StartSession:3}" becomes "Show:true;StartSession:3" once the braces go.
    std::string list = text.substr(first + 1, next == std::string::npos ? std::string::npos : next - first - 1);
    std::erase_if(list, [](char c) { return c == '{' || c == '}'; });
    for (std::string_view piece : Split(list, ';')) {
        const std::vector<std::string_view> pair = Split(piece, ':');
        // Drops the empty piece after a trailing ';' and anything without exactly one ':'.
        if (pair.size() != 2) continue;
        const std::string_view name = pair[0];
        const std::string_view value = pair[1];
        if (name == "Show") {
            if (Lower(value) == "true") settings.Show = true;
        } else if (name == "StartSession" || name == "EachSession") {
            std::int32_t number = 0;
            if (!Platform::TryParseInt32(value, Platform::Culture::Invariant(), number) && settings.Show)
                Platform::Debug::LogError("Parameter '" + std::string(name) + "' not defined in " + text);
            (name == "StartSession" ? settings.StartSession : settings.EachSession) = number;
        }
    }
    return settings;
}

LoginViewInMainMenuAbTest::AbTestSettings LoginViewInMainMenuAbTest::Settings() const {
    auto* account = ServiceContainer::PermanentServices().TryGetService<AccountBase>();
    if (account == nullptr) return {};
    return ParseSettings(account->GetAbTestSelectedOptionBySetName(TestSetName));
}

bool LoginViewInMainMenuAbTest::IsNeedToShow() const {
    auto& layer = ServiceContainer::PermanentServices();
    auto* auth = layer.TryGetService<Services::AuthInfoProvider>();
    if (auth != nullptr && auth->LoggedIn()) return false;
    if (_shown) return false;
    const AbTestSettings settings = Settings();
    if (!settings.Show) return false;
    auto* analytics = layer.TryGetService<Analytics::AnalyticService>();
    if (analytics == nullptr) return false;
    const std::int64_t counter = analytics->SessionCounter()->Value();
    if (counter == settings.StartSession) return true;
    // With 0 the offer is made in launch StartSession alone, and the remainder below never divides
    // by zero. With StartSession 3 and EachSession 2, launch 4 gives 1 % 2 = 1, no offer, and
    // launch 5 gives 2 % 2 = 0, an offer.
    if (settings.EachSession == 0) return false;
    // 64-bit, so that no pair of 32-bit settings overflows; % keeps the dividend's sign.
    return (counter - settings.StartSession) % settings.EachSession == 0;
}

}  // namespace Corvane::Playforge::Account
