#pragma once
// Whether the main menu offers the login in this launch, by the A/B test set
// "ShowAccountLoginInMainMenu": an option such as "A_{Show:true;StartSession:3;EachSession:2}"
// offers it in launch 3 and every second launch from there (launch 1 too: the remainder takes
// the dividend's sign). Never while an e-mail is stored, nor again in a launch once shown.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvane::Playforge::Account {

class LoginViewInMainMenuAbTest {
public:
    static constexpr std::string_view TestSetName = "ShowAccountLoginInMainMenu";

    struct AbTestSettings {
        bool Show = false;
        std::int32_t StartSession = 0;
        std::int32_t EachSession = 0;
    };

    // Its services come from the "Permanent" layer when asked: the authentication info, the
    // analytics hub and the account.
    LoginViewInMainMenuAbTest() = default;

    bool IsNeedToShow() const;
    void ReportShown() noexcept { _shown = true; }

    // The settings of an option text; a bad number logs an error (once Show is on) and counts 0.
    static AbTestSettings ParseSettings(const std::optional<std::string>& option);
    AbTestSettings Settings() const;

private:
    bool _shown = false;
};

}  // namespace Corvane::Playforge::Account
