#pragma once
// What another node does while the ruler answers: `change` runs once, at the
// first key read after `prompt` is on the caller's screen, as a shared game
// reloads the galaxy when a key arrives.
#include <functional>
#include <string>
#include <utility>

#include "terminal/key_input.h"
#include "terminal/test_caller.h"

namespace qel::test {

class ChangeWhileAnswering {
public:
    ChangeWhileAnswering(const ScriptedCaller& caller, std::string prompt, std::function<void()> change)
    {
        SetKeyWaitHooks([] {}, [this, &caller, prompt = std::move(prompt), change = std::move(change)] {
            if (!changed_ && caller.Screen().find(prompt) != std::string::npos) {
                changed_ = true;
                change();
            }
        });
    }
    ~ChangeWhileAnswering() { SetKeyWaitHooks(nullptr, nullptr); }
    ChangeWhileAnswering(const ChangeWhileAnswering&) = delete;
    ChangeWhileAnswering& operator=(const ChangeWhileAnswering&) = delete;

    bool Changed() const { return changed_; }

private:
    bool changed_ = false;
};

} // namespace qel::test
