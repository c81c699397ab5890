#pragma once
// Where the file layers report problems with the program's own files and
// internal inconsistencies. The program installs a sink that writes each
// message as a line of the system log; until then messages go nowhere.
#include <functional>
#include <string>
#include <string_view>

namespace qel {

using ErrorSink = std::function<void(std::string_view message)>;

void SetErrorSink(ErrorSink sink);
void ReportProblem(std::string_view message);

} // namespace qel
