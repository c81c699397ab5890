#pragma once
// The question forms the whole game uses. They read through the caller's
// key reader and echo on the caller stream; the caller writes its own
// question text first.
#include <cstdint>
#include <string_view>

#include "config/text.h"
#include "terminal/date_time.h"

namespace qel {

// What Enter answers in a yes/no question.
enum class Enter { MeansNo = 0, MeansYes = 1, NotAnAnswer = 2 };

// Writes the question, "?  " and the choices in brackets, then reads the
// answer and echoes it. True for yes.
bool AskYesNo(std::string_view question, Enter enter);

// The "PAUSED" prompt: waits for any key. A key typed ahead is taken
// without showing the prompt.
void Pause();

// One key out of `letters`, nothing echoed. Enter gives the first letter;
// a set that starts with a zero byte has no default. With `upperCase` the
// key is upper-cased first.
int ChooseKey(std::string_view letters, bool upperCase = true);

// A date through the mask "mm/dd/yyyy"; midnight of that day, or 0 when
// no date was given.
DateTime ReadDate();

// The line and number readers of the caller's key reader, for callers that
// do not need the key reader itself.
String ReadLine();
// A line of at most `maxLength` characters; the reader's own limit is kept.
String ReadLine(int maxLength);
std::int64_t ReadNumber(std::int64_t max = 2147483647);

} // namespace qel
