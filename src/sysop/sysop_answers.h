#pragma once
// Where the sysop dialogue's answers come from: the keyboard, or, for a reset
// that must run unattended (the demo set-up), the answer each question
// takes by default. Either way the questions are written to the caller
// stream, so an unattended run leaves a readable transcript.
#include <cstdint>
#include <string_view>

#include "config/text.h"
#include "terminal/date_time.h"
#include "terminal/prompts.h"

namespace qel {

class SysopAnswers {
public:
    virtual ~SysopAnswers() = default;

    // A line of at most `maxLength` characters, after the caller wrote the
    // question; `unattended` is the answer without a keyboard.
    virtual String Line(int maxLength, std::string_view unattended) = 0;
    // The yes/no question of the prompts; `unattended` is the answer
    // without a keyboard (not always what Enter means: an unattended reset
    // must say yes to "Are you sure").
    virtual bool YesNo(std::string_view question, Enter enter, bool unattended) = 0;
    // AskSetting's question and range; unattended, the default.
    virtual std::int64_t Setting(std::string_view question, std::int64_t min, std::int64_t max,
                                 std::int64_t defaultAnswer) = 0;
    // A date through the date mask, after the caller wrote the question.
    virtual DateTime Date(DateTime unattended) = 0;
    // The help shown before a question; nothing unattended.
    virtual void Help(std::string_view topic) = 0;
};

// Answers typed by the sysop.
SysopAnswers& KeyboardAnswers();
// The answers of an unattended reset.
SysopAnswers& UnattendedAnswers();

} // namespace qel
