#pragma once
// The list syntax of the resource files: lines cleaned as they are read,
// then split into items. Pure code, fed text.
#include <string>
#include <string_view>
#include <vector>

#include "config/resource.h"

namespace qel {

struct ResourceDefinition {
    String name;
    std::vector<ResourceItem> items;
};

// The usable lines of a file's text: tabs as spaces, backspace applied,
// bytes outside 32-254 (and 127) dropped; reading stops at "#EOF" and a last
// line without a line end is not used.
std::vector<String> ResourceLines(std::string_view text);

// The items of one line, up to the first error.
std::vector<ResourceItem> ParseResourceItems(std::string_view line);

// The definitions of a file's text, in order; comments and lines that do
// not start with a plain symbol are left out.
std::vector<ResourceDefinition> ParseResourceText(std::string_view text);

} // namespace qel
