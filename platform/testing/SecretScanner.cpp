/*
 * Keeps a list of secrets and looks for each of them in texts, as written and after undoing
 * percent or JSON encoding. ScanLog and ScanAll only label their texts and leave the search to
 * Scan. The mutex guards the list alone.
 */
#include "platform/testing/SecretScanner.h"

#include <algorithm>
#include <ostream>

#include "platform/testing/TextDecoding.h"

namespace Platform::Testing {

void SecretScanner::Add(std::string secret) {
    if (secret.empty()) return;
    const std::scoped_lock lock(mutex_);
    // Each secret is kept once, so one text cannot yield two findings for the same secret.
    if (std::find(secrets_.begin(), secrets_.end(), secret) == secrets_.end()) secrets_.push_back(std::move(secret));
}

std::vector<std::string> SecretScanner::Secrets() const {
    const std::scoped_lock lock(mutex_);
    return secrets_;
}

std::vector<SecretScanner::Finding> SecretScanner::Scan(std::string_view text, std::string_view where) const {
    // Works on a copy, so that threads calling Add are not held up while the text is searched.
    const std::vector<std::string> secrets = Secrets();
    std::vector<Finding> found;
    if (secrets.empty()) return found;
    // Decoding is skipped when there is nothing to decode. The string then stays empty and matches
    // nothing, since Add lets no empty secret in. A "+" is kept, as a secret may contain one.
    const std::string percentDecoded = text.find('%') != std::string_view::npos ? PercentDecode(text, false) : std::string();
    const std::string jsonUnescaped = text.find('\\') != std::string_view::npos ? JsonUnescape(text) : std::string();
    for (const std::string& secret : secrets) {
        // The first form that matches wins: a text that shows a secret both plainly and encoded is
        // reported once, as "raw".
        const char* form = text.find(secret) != std::string_view::npos             ? "raw"
                           : percentDecoded.find(secret) != std::string::npos ? "percent-encoded"
                           : jsonUnescaped.find(secret) != std::string::npos  ? "JSON-escaped"
                                                                              : nullptr;
        if (form != nullptr) found.push_back({secret, form, std::string(where), std::string(text)});
    }
    return found;
}

std::vector<SecretScanner::Finding> SecretScanner::ScanLog(const RecordingLogSink& log) const {
    std::vector<Finding> found;
    const auto& entries = log.entries();
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (Finding& f : Scan(entries[i].message, "line " + std::to_string(i + 1))) found.push_back(std::move(f));
    return found;
}

std::vector<SecretScanner::Finding> SecretScanner::ScanAll(const std::vector<std::string>& texts, std::string_view label) const {
    std::vector<Finding> found;
    // Counts from 0, unlike the log lines: with the label "event" the first text is "event[0]".
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (Finding& f : Scan(texts[i], std::string(label) + "[" + std::to_string(i) + "]")) found.push_back(std::move(f));
    return found;
}

std::ostream& operator<<(std::ostream& out, const SecretScanner::Finding& finding) {
    return out << "secret \"" << finding.secret << "\" " << finding.form << " in " << finding.where << ": " << finding.text;
}

}  // namespace Platform::Testing
