#pragma once
// Finds secrets a test handed out (tokens, codes) where they must never appear: log lines and
// analytics values. A secret counts as found written as it is, percent-encoded (any case of hex,
// any set of characters encoded) or JSON-escaped. Add may be called from any thread (a fake
// service issues tokens on its own).
//
//   SecretScanner scanner;
//   scanner.Add(issuedToken);
//   EXPECT_THAT(scanner.ScanLog(log), IsEmpty());

#include <cstddef>
#include <iosfwd>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Debug.h"

namespace Platform::Testing {

class SecretScanner {
public:
    struct Finding {
        std::string secret;
        std::string form;   // "raw", "percent-encoded" or "JSON-escaped"
        std::string where;  // the caller's label of the text
        std::string text;
        friend bool operator==(const Finding&, const Finding&) = default;
    };

    // "" is ignored, as is a secret added before.
    void Add(std::string secret);
    std::vector<std::string> Secrets() const;

    // One finding per secret found in text, in the first form that shows it.
    std::vector<Finding> Scan(std::string_view text, std::string_view where = {}) const;
    // Every line of the log; where is "line <n>" (from 1).
    std::vector<Finding> ScanLog(const RecordingLogSink& log) const;
    // Each text of a list (analytics values); where is label + "[<i>]".
    std::vector<Finding> ScanAll(const std::vector<std::string>& texts, std::string_view label) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> secrets_;
};

// For assertion messages.
std::ostream& operator<<(std::ostream& out, const SecretScanner::Finding& finding);

}  // namespace Platform::Testing
