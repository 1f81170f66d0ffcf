#pragma once
// The system clipboard. Headless it keeps the last text and lists every text set, for tests;
// empty after Engine::Reset.

#include <string>
#include <vector>

namespace Platform {

class Clipboard {
public:
    Clipboard() = delete;

    static void SetText(std::string text);
    static const std::string& Text() noexcept;
    // Every text set, oldest first.
    static const std::vector<std::string>& History() noexcept;

    static void Reset();
};

}  // namespace Platform
