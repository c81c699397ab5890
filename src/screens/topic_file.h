#pragma once
// The help topic files: plain text that the sysop edits, holding topics
// between a "#key <key>" line and a "#end" line. This is the pure part,
// working on a file's contents; help.h shows topics to the caller.
#include <string_view>
#include <vector>

#include "config/text.h"

namespace qel {

// The text of every topic with `key` (compared whole, without regard to
// case), in file order, ready to be written: the file's line ends dropped,
// backslash-n turned into a line feed and a backslash ending a line removed.
std::vector<String> TopicBodies(std::string_view contents, std::string_view key);

// Adds the names of `group` found in one file ("#key group-name" lines, also
// inside bodies) to `names`: a name not yet listed (compared without regard
// to case) goes to the front, so the list ends up in the reverse order of
// first appearance.
void CollectTopicNames(std::string_view contents, std::string_view group,
                       std::vector<String>& names);

} // namespace qel
