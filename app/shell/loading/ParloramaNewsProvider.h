#pragma once
// The app's news service: the framework's provider under the app's storage key, with a debug
// button that marks every item unread again.

#include <string>

#include "app/shell/debug/DebugMenuController.h"
#include "framework/services/news/NewsProvider.h"

namespace Parlorama {

class ParloramaNewsProvider : public Corvane::Services::NewsProvider {
    PLATFORM_CLASS(ParloramaNewsProvider, "Parlorama")

public:
    static constexpr std::string_view StorageKey = "Qzr.News";
    static constexpr std::string_view ResetButtonTitle = "R:ReadNews";

    explicit ParloramaNewsProvider(std::string storageKey = std::string(StorageKey));

    void AddDebugButtons() override;
    void RemoveDebugButtons() override;

private:
    DebugMenuController* _debugMenu = nullptr;
    DebugButtonPtr _resetButton;
};

}  // namespace Parlorama
