#pragma once
// Forgets the user's options of some A/B test sets and lets the backend draw them again: the
// account of the "Permanent" layer removes each set's option, the backend client there
// (IUserUpdater) updates the user, and once that ends each set's new option is logged as
// "[ABTest] <name> new value '<option>'".

#include <string>
#include <vector>

namespace Corvane::Playforge::Account {

struct AbTestResetHelper {
    AbTestResetHelper() = delete;

    // KeyNotFoundException when the "Permanent" layer lacks the account or the backend client.
    static void Reset(const std::vector<std::string>& abTestNames);
};

}  // namespace Corvane::Playforge::Account
