/*
 * Provides two interchangeable sources of answers for the sysop dialogue. One passes each question
 * to the interactive prompts; the other returns the answer supplied with the call and writes it to
 * the caller stream in the input colour. Neither object holds data, so one shared instance of each
 * is enough.
 */
#include "sysop/sysop_answers.h"

#include <algorithm>

#include "screens/help.h"
#include "sysop/ask_setting.h"
#include "terminal/caller.h"
#include "terminal/input_stream.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

class Keyboard final : public SysopAnswers {
public:
    String Line(int maxLength, std::string_view) override { return ReadLine(maxLength); }
    bool YesNo(std::string_view question, Enter enter, bool) override
    {
        return AskYesNo(question, enter);
    }
    std::int64_t Setting(std::string_view question, std::int64_t min, std::int64_t max,
                         std::int64_t defaultAnswer) override
    {
        return AskSetting(question, min, max, defaultAnswer);
    }
    DateTime Date(DateTime) override { return ReadDate(); }
    void Help(std::string_view topic) override { (void)ShowHelp(topic); }
};

// Echoes each answer as if it had been typed.
class Unattended final : public SysopAnswers {
public:
    String Line(int maxLength, std::string_view unattended) override
    {
        // A negative length counts as 0, since the cast would otherwise turn it into a huge one.
        // Text shorter than the limit is taken whole.
        String line(unattended.substr(0, static_cast<std::size_t>(std::max(maxLength, 0))));
        Caller() << InputColor << line << NormalColor << "\n";
        return line;
    }
    bool YesNo(std::string_view question, Enter, bool unattended) override
    {
        // The question is written here because AskYesNo, which takes it on the keyboard side, is
        // not called. What Enter would mean plays no part.
        Caller() << question << "?  " << InputColor << (unattended ? "Yes" : "No") << NormalColor
                 << "\n";
        return unattended;
    }
    std::int64_t Setting(std::string_view question, std::int64_t, std::int64_t max,
                         std::int64_t defaultAnswer) override
    {
        WriteSettingQuestion(question, max, defaultAnswer);
        // A negative default, such as the -1 of the planets-per-turn setting, is not echoed but is
        // still returned as the answer.
        if (defaultAnswer >= 0)
            Caller() << InputColor << NumberToText(defaultAnswer);
        Caller() << NormalColor << "\n";
        return defaultAnswer;
    }
    DateTime Date(DateTime unattended) override
    {
        Caller() << InputColor << DateTimeText(unattended) << NormalColor << "\n";
        return unattended;
    }
    void Help(std::string_view) override {}
};

} // namespace

SysopAnswers& KeyboardAnswers()
{
    // Created on the first call and kept until the program ends, so the reference stays valid for
    // callers that hold it.
    static Keyboard answers;
    return answers;
}

SysopAnswers& UnattendedAnswers()
{
    static Unattended answers;
    return answers;
}

} // namespace qel
