#pragma once
// How the program ends: handlers that must run whatever path ends the run
// (releasing the node lock, closing the serial port, putting the terminal
// back), and one call that runs them and ends the process with a code.
#include <functional>

namespace qel {

// Handlers run once, the last added first, both from EndProgram and when
// main returns normally.
void AddExitHandler(std::function<void()> handler);
void RunExitHandlers();

// What actually ends the process once the handlers ran; std::exit unless a
// test installed its own. An ender that returns is followed by std::exit.
using ProgramEnder = std::function<void(int code)>;
void SetProgramEnder(ProgramEnder ender);

// Runs the exit handlers, then ends the process with `code`.
[[noreturn]] void EndProgram(int code);

} // namespace qel
