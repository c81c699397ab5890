#pragma once
// What a shell command writes to its standard output, for the tests that
// run a program other than through RunQel (standard output alone, or a
// browser).
#include <cstdio>
#include <string>

namespace qel::test {

inline std::string CommandOutput(const std::string& command)
{
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            out.append(buffer, n);
        (void)::pclose(pipe);
    }
    return out;
}

} // namespace qel::test
