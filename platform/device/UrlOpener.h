#pragma once
// Opens an address outside the app: the system browser for web pages, the app store for store
// addresses. Headless it lists the addresses it got, for tests; none after Engine::Reset.

#include <string>
#include <vector>

namespace Platform {

class UrlOpener {
public:
    UrlOpener() = delete;

    // An empty address is an ArgumentException.
    static void Open(const std::string& url);
    // Every address opened, oldest first.
    static const std::vector<std::string>& Opened() noexcept;

    static void Reset();
};

}  // namespace Platform
