/*
 * Asks the system for both paths through fixed PATH_MAX buffers.
 */
#include "platform/program_path.h"

#include <climits>
#include <unistd.h>

namespace qel {

std::string ProgramPath()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer);
    // readlink cuts a long path without an error, so a result filling the buffer counts as
    // failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof buffer)
        return "";
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string CurrentDirectory()
{
    char buffer[PATH_MAX];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string();
}

} // namespace qel
