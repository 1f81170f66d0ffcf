#pragma once
// A parental gate for window tests: the real service with the window left out. It keeps every
// opening; the test answers for the parent.

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services/parental/CallParentsService.h"

namespace Corvane::Testing {

class HeldGate : public Services::CallParentsService {
    PLATFORM_CLASS(HeldGate, "Corvane.Testing", PLATFORM_BASE(Services::CallParentsService))

public:
    struct Opening {
        std::function<void()> onSolved, onWrongAnswer, onClosed;
    };

    // The references of every opening, by name.
    std::vector<std::string> references;
    std::vector<Opening> pending;

    void ShowParentalGate(std::function<void()> onSolved, std::function<void()> onWrongAnswer, std::function<void()> onClosed,
                          std::optional<std::string>, Services::CallParentsReference reference) override {
        references.push_back(Services::ToString(reference));
        pending.push_back({std::move(onSolved), std::move(onWrongAnswer), std::move(onClosed)});
    }
    void CallParentStart(Services::CallParentsReference) override {}
    void CallParentStop() override {}

    // Every open gate answered right, then closed, as the gate's window does.
    void Solve() {
        for (Opening& opening : Take()) {
            if (opening.onSolved) opening.onSolved();
            if (opening.onClosed) opening.onClosed();
        }
    }
    // Every open gate answered wrong once and closed.
    void FailAndClose() {
        for (Opening& opening : Take()) {
            if (opening.onWrongAnswer) opening.onWrongAnswer();
            if (opening.onClosed) opening.onClosed();
        }
    }

private:
    std::vector<Opening> Take() { return std::exchange(pending, {}); }
};

}  // namespace Corvane::Testing
