#include "platform/exit_hooks.h"

#include <cstdlib>
#include <utility>
#include <vector>

namespace qel {

namespace {

struct ExitState {
    std::vector<std::function<void()>> handlers;
    ProgramEnder ender;
    bool registered = false;
};

ExitState& State()
{
    static ExitState state;
    return state;
}

void RunAtExit() { RunExitHandlers(); }

} // namespace

void AddExitHandler(std::function<void()> handler)
{
    ExitState& state = State();
    if (!state.registered) {
        state.registered = true;
        std::atexit(RunAtExit);
    }
    state.handlers.push_back(std::move(handler));
}

void RunExitHandlers()
{
    // A handler may itself end the program or add handlers; taking each one
    // off the list before running it keeps every handler to a single run.
    std::vector<std::function<void()>>& handlers = State().handlers;
    while (!handlers.empty()) {
        std::function<void()> handler = std::move(handlers.back());
        handlers.pop_back();
        if (handler)
            handler();
    }
}

void SetProgramEnder(ProgramEnder ender) { State().ender = std::move(ender); }

void EndProgram(int code)
{
    RunExitHandlers();
    if (State().ender) {
        ProgramEnder ender = State().ender;
        ender(code);
    }
    std::exit(code);
}

} // namespace qel
