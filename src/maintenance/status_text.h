#pragma once
// A status text: shown to the caller while a step of maintenance runs and
// rubbed out again (backspace, blank, backspace for each character) when
// the step is over, so that the screen is as it was. On plain text (a
// sysop's run from cron) it is a line of its own that stays.
#include <string_view>

#include "terminal/output_stream.h"

namespace qel {

class StatusText {
public:
    StatusText(OutputStream& out, std::string_view text);
    ~StatusText();
    StatusText(const StatusText&) = delete;
    StatusText& operator=(const StatusText&) = delete;

private:
    OutputStream& out_;
    std::string_view text_;
    bool asLine_;
};

} // namespace qel
