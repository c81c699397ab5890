#pragma once
// `qel --help` and `qel -h`: the whole command line on standard output,
// answered before anything else of a run happens, so it works in any
// directory and leaves nothing behind.
#include <string>
#include <string_view>
#include <vector>

namespace qel {

// True when any argument is exactly "--help" or "-h". They are looked for
// before the switches are read: otherwise "-h" would set a resource.
bool AsksForUsage(const std::vector<std::string>& arguments);

// The usage text, line ends LF.
std::string_view UsageText();

} // namespace qel
