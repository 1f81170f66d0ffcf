/*
 * Derives a word's key from its first name id, tests its language exclusions, and builds both
 * comparer overloads on that same key, so words that compare equal also hash alike.
 */
#include "app/minigames/frame/WordDescription.h"

#include <algorithm>
#include <functional>

#include "platform/engine/Debug.h"

namespace Parlorama {

std::string WordDescription::FirstNameTid() const {
    // front() on an empty vector is undefined, so a nameless word is logged and gets an empty key.
    if (NameTextIds.empty()) {
        Platform::Debug::LogError("The word " + name() + " has no name text id");
        return {};
    }
    return NameTextIds.front();
}

bool WordDescription::IsAvailableForLanguage(std::string_view languageName) const {
    return std::find(DisableInLanguages.begin(), DisableInLanguages.end(), languageName) == DisableInLanguages.end();
}

bool CompareWordDescriptionByName::operator()(const WordDescription* x, const WordDescription* y) const {
    if (x == nullptr || y == nullptr) return false;
    return x->FirstNameTid() == y->FirstNameTid();
}

std::size_t CompareWordDescriptionByName::operator()(const WordDescription* word) const {
    // A null word hashes to 0 without being dereferenced.
    return word == nullptr ? 0 : std::hash<std::string>{}(word->FirstNameTid());
}

}  // namespace Parlorama
