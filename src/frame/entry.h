#pragma once
// The program's entry: start-up, node lock, run modes and the exit code.

namespace qel {

// Runs one whole program run and returns its exit code.
int RunProgram(int argc, char** argv);

} // namespace qel
