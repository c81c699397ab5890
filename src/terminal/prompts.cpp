/*
 * Asks the caller for a yes or no, a single key, a line or a number, reading through Keys() and
 * writing to Caller(). AskYesNo and Pause draw a prompt, run Animate while no key is waiting, and
 * then take the key themselves, since Animate only looks whether one is there. Both prompts depend
 * on exact cursor columns, so texts, frame lengths and backspaces have to change together.
 */
#include "terminal/prompts.h"

#include "config/resource.h"
#include "config/settings.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// Sets the stream's width to 0 when constructed; with no destructor, it puts nothing back at the
// end of the scope.
class WidthReset {
public:
    explicit WidthReset(OutputStream& out) { out.Width(0); }
};

// Each text in the tables below begins with a backspace, so that a frame overwrites the one before
// it.
struct Frame {
    const char* text;
    int color;
    int ms;
};

// Plays `frames` round and round at the cursor until a key is waiting or
// `rounds` rounds are done, then blanks the spot.
void Animate(const Frame* frames, int count, int rounds)
{
    UserStream& out = Caller();
    for (int round = 0; round < rounds && !Keys().KeyWaiting(); ++round) {
        for (int i = 0; i < count; ++i) {
            out << ColorPair(frames[i].color);
            out.PutUntranslated(frames[i].text);
            RunIdleRoutine();
            SendAndSleep(frames[i].ms);
        }
    }
    // Covers the last frame and leaves the cursor in the column where Animate found it.
    out.PutUntranslated("\b ");
}

void AskChoices(Enter enter)
{
    UserStream& out = Caller();
    out << BracketColor() << "[" << BoldColor();
    if (Resource(Setting::OutputInternationalAsk).AsBool()) {
        ColorPair dim(BoldColor().foreground & 7, kKeepBackground);
        if (enter == Enter::MeansYes)
            out << "1" << dim << "/0";
        else
            out << "0" << dim << "/1";
    } else {
        // Indexed by the value of Enter, so the order must follow the enum: MeansNo, MeansYes,
        // NotAnAnswer.
        static constexpr const char* kChoices[] = {"y/N", "Y/n", "y/n"};
        out.PutUntranslated(kChoices[static_cast<int>(enter)]);
    }
    out << BracketColor() << "]" << NormalColor << "  ";
}

// Yes, no, or -1 for a key that is no answer.
int Answer(int key, Enter enter)
{
    // The cast keeps the low byte, which is 0 for an extended key such as 72 * 256, so those keys
    // end at -1.
    char c = ToUpper(static_cast<char>(key));
    if (c == 'Y' || c == '1')
        return 1;
    if (c == 'N' || c == '0')
        return 0;
    if (key == kEnterKey && enter != Enter::NotAnAnswer)
        return enter == Enter::MeansYes ? 1 : 0;
    return -1;
}

constexpr Frame kYesNoFrames[] = {
    {"\b<", 11, 50}, {"\bv", 14, 50}, {"\b>", 10, 50}, {"\b^", 9, 50}};
constexpr Frame kPauseFramesIbm[] = {
    {"\b/", 11, 50}, {"\bX", 1, 50}, {"\b\\", 14, 50}, {"\bX", 4, 50}};
constexpr Frame kPauseFramesPlain[] = {{"\b.", 14, 36}, {"\bo", 12, 50}, {"\bO", 4, 50}};

void WritePausePrompt()
{
    UserStream& out = Caller();
    int b = Terminal().statusBackground;
    if (Terminal().ibm) {
        out << ColorPair(b);
        out.PutUntranslated("\xB0\xB1\xB2\xDB");
        out << ColorPair(15, b) << "PAUSED" << ColorPair(b, 0);
        out.PutUntranslated("\xDB\xB2\xB1\xB0");
    } else {
        const std::string two(2, kHorizontalLine);
        out << ColorPair(b) << two << ColorPair(b + 8) << two << ColorPair(15) << "Paused"
            << ColorPair(b + 8) << two << ColorPair(b) << two;
    }
    out << ColorPair(13) << "  ";
}

// The columns Pause has to erase: 4 + 6 + 4 + 2 in the IBM form and 2 + 2 + 6 + 2 + 2 + 2 in the
// plain one. Both forms must keep the same length.
constexpr int kPausePromptLength = 16;

} // namespace

bool AskYesNo(std::string_view question, Enter enter)
{
    UserStream& out = Caller();
    WidthReset width(out);
    out << question << "?  ";
    AskChoices(enter);
    CapturePause capture(out);
    int answer = -1;
    while (answer < 0) {
        // The space moves one column right, the animation ends there, and the backspace below
        // steps back, so a key that is no answer leaves the next pass, and finally the echo, in
        // the same column.
        out << NormalColor << " ";
        if (Terminal().specialEffects && !Keys().KeyWaiting())
            Animate(kYesNoFrames, 4, 20000 / 4);
        out << "\b" << InputColor;
        int key = Keys().GetKey();
        // Without any input to come, the question takes the answer Enter
        // would give rather than asking for ever.
        if (key == 0 && Keys().Disabled())
            key = enter == Enter::NotAnAnswer ? 'N' : kEnterKey;
        answer = Answer(key, enter);
    }
    bool international = Resource(Setting::OutputInternationalAsk).AsBool();
    if (international)
        out << (answer ? "1" : "0");
    else
        out << (answer ? "Yes" : "No");
    out << NormalColor << "\n";
    return answer == 1;
}

void Pause()
{
    UserStream& out = Caller();
    WidthReset width(out);
    CapturePause capture(out);
    RawMode raw(out);
    if (Keys().KeyWaiting()) {
        Keys().GetKey();
    } else {
        ColorPair saved = out.WantedColor();
        WritePausePrompt();
        if (Terminal().specialEffects) {
            if (Terminal().ibm)
                Animate(kPauseFramesIbm, 4, 100);
            else
                Animate(kPauseFramesPlain, 3, 100);
        }
        if (!Keys().KeyWaiting())
            out << ColorPair(15);
        Keys().GetKey();
        out.Color(saved);
        for (int i = 0; i < kPausePromptLength; ++i)
            out.PutUntranslated("\b \b");
    }
    Terminal().lineCounter = 0;
}

int ChooseKey(std::string_view letters, bool upperCase)
{
    // "YN" makes Y the default; a leading zero byte means no default and is cut off, so that a key
    // whose low byte is 0 cannot match it. An empty set matches nothing and returns 0 once input
    // is disabled.
    bool hasDefault = !letters.empty() && letters[0] != '\0';
    int fallback = hasDefault ? static_cast<unsigned char>(letters[0]) : 0;
    if (!hasDefault && !letters.empty())
        letters.remove_prefix(1);
    for (;;) {
        int key = Keys().GetKey();
        if (key == 0 && Keys().Disabled())
            return fallback;
        if (key == kEnterKey && hasDefault)
            key = fallback;
        // This also changes a default taken by Enter, so with `upperCase` the set must hold
        // capitals: a "q" in it would never match.
        if (upperCase)
            key = static_cast<unsigned char>(ToUpper(static_cast<char>(key)));
        if (key != 0 && letters.find(static_cast<char>(key)) != std::string_view::npos)
            return key;
    }
}

String ReadLine() { return Keys().ReadLine(); }

String ReadLine(int maxLength)
{
    KeyInput& keys = Keys();
    const int before = keys.MaxLineLength();
    keys.SetMaxLineLength(maxLength);
    String line = keys.ReadLine();
    keys.SetMaxLineLength(before);
    return line;
}
std::int64_t ReadNumber(std::int64_t max) { return Keys().ReadNumber(max); }

} // namespace qel
