#include "sysop/ask_setting.h"

#include <algorithm>

#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

void WriteSettingQuestion(std::string_view question, std::int64_t max, std::int64_t defaultAnswer)
{
    UserStream& out = Caller();
    out << question << "?  " << BracketColor() << "[" << BoldColor();
    // The bracket shows plain digits, [MAX=25000], as the reset always has.
    if (defaultAnswer >= 0)
        out << NumberToText(defaultAnswer) << ColorPair(9) << ", ";
    out << ColorPair(9) << "MAX=" << ColorPair(3) << NumberToText(max) << BracketColor() << "]" << NormalColor
        << " ";
}

std::int64_t AskSetting(std::string_view question, std::int64_t min, std::int64_t max,
                        std::int64_t defaultAnswer)
{
    for (;;) {
        WriteSettingQuestion(question, max, defaultAnswer);
        KeyInput& keys = Keys();
        keys.SetDefaultNumber(defaultAnswer);
        keys.SetMaxNumber(max);
        const std::int64_t answer = keys.ReadNumber(max);
        if (answer >= min && answer <= max)
            return answer;
        // Without any input to come the question could never be answered;
        // take the default, kept within range, instead of asking for ever.
        if (keys.Disabled())
            return std::clamp(defaultAnswer, min, max);
    }
}

} // namespace qel
