#pragma once
// The exit code a piece of the terminal ends the program with, for tests
// whose scripted caller turns the end into an exception; -1 when it does
// not end it.
#include <functional>

#include "terminal/test_caller.h"

namespace qel::test {

inline int EndCode(const std::function<void()>& run)
{
    try {
        run();
    } catch (const ProgramEnded& ended) {
        return ended.code;
    }
    return -1;
}

} // namespace qel::test
