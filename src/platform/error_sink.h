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

// While one lives, problems go to `sink` instead, so that a task which
// fails as a whole can report it in one line; the sink before comes back
// when it goes.
class DivertedErrors {
public:
    explicit DivertedErrors(ErrorSink sink);
    ~DivertedErrors();
    DivertedErrors(const DivertedErrors&) = delete;
    DivertedErrors& operator=(const DivertedErrors&) = delete;

private:
    ErrorSink saved_;
};

} // namespace qel
