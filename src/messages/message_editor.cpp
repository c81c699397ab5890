/*
 * Runs a line editor on the caller's terminal, one key at a time. Ended lines go straight into the
 * message, while the line being typed stays in the editor until Enter or a wrap ends it. The
 * screen is kept in step by hand, so the widths erased must match the texts printed. When input is
 * gone the edit ends as an abort, and a line count of zero is how the caller learns that nothing
 * was written.
 */
#include "messages/message_editor.h"

#include <string>

#include "messages/message.h"
#include "terminal/caller.h"
#include "terminal/input_stream.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr ColorPair kWhite{15, kKeepBackground};
constexpr ColorPair kYellow{14, kKeepBackground};
constexpr ColorPair kLightGreen{10, kKeepBackground};
constexpr ColorPair kLightRed{12, kKeepBackground};
constexpr ColorPair kGrey{7, kKeepBackground};
constexpr ColorPair kCyan{3, kKeepBackground};
constexpr ColorPair kLightCyan{11, kKeepBackground};
constexpr ColorPair kLightBlue{9, kKeepBackground};
constexpr int kMaxQuoted = 20;
// Lowest index at which a wrap looks for a space; a longer last word is split instead.
constexpr int kWrapFrom = 51;
// Columns printed by Command: 11 up to the "[", 29 for the four items, 2 for "]" and the blank.
constexpr int kCommandPromptWidth = 42;
constexpr char kVerticalBar = static_cast<char>(179);

// A zero key alone does not mean the end; input must be disabled as well.
bool InputGone(int key) { return key == 0 && Keys().Disabled(); }

bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void Erase(OutputStream& out, int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += "\b \b";
    out.PutBytes(bytes);
}

void Backspaces(OutputStream& out, int count) { out.PutBytes(std::string(static_cast<std::size_t>(count), '\b')); }

enum class Outcome { Typing, Saved, Aborted };

// The editor's state: the ended lines live in the message, the line being
// typed here until it ends.
class Editor {
public:
    Editor(Message& message, OutputStream& out) : message_(message), out_(out) {}

    void Quote(char quote);
    Outcome Run();

private:
    int Count() const { return message_.lineCount; }
    bool Full() const { return Count() >= Message::kMaxLines; }
    void Prompt(ColorPair color);
    void EndLine();
    void Type(char c);
    void WordWrap(char c);
    void BackUp();
    Outcome Command();
    bool ConfirmAbort();

    Message& message_;
    OutputStream& out_;
    std::string current_;
};

void Editor::Quote(char quote)
{
    // Reads from a copy, because the message's own lines are overwritten from the top.
    Message source = message_;
    int count = 0;
    for (int i = 0; i < source.lineCount && count < kMaxQuoted; ++i) {
        // Lines that were quotes already are left out, so quotes do not nest.
        if (source.IsQuoted(i))
            continue;
        std::string line{Message::kQuoteMark, quote};
        line += source.LineText(i);
        message_.SetLine(count++, line);
    }
    message_.lineCount = static_cast<std::int16_t>(count);
    ListMessageLines(out_, message_, kEditorListing);
}

// Takes three columns in either form, such as "07 " or "END"; the code that overwrites it backs up
// by three.
void Editor::Prompt(ColorPair color)
{
    if (Full()) {
        out_ << kYellow << "END";
        return;
    }
    const int number = Count() + 1;
    out_ << color << static_cast<char>('0' + number / 10) << static_cast<char>('0' + number % 10) << " ";
}

void Editor::EndLine()
{
    message_.SetLine(Count(), current_);
    ++message_.lineCount;
    current_.clear();
}

void Editor::Type(char c)
{
    // A blank may take the 70th column, other characters stop at 69. A letter typed at 69
    // therefore wraps, while a space still fits.
    const std::size_t room = IsBlank(c) ? Message::kMaxLineText : Message::kMaxLineText - 1;
    if (current_.size() < room) {
        out_ << kWhite << c;
        current_ += c;
    } else if (Count() < Message::kMaxLines - 1) {
        WordWrap(c);
    }
}

void Editor::WordWrap(char c)
{
    std::string moved;
    // The body sees indexes from the last character down to 51. With 69 characters and the last
    // space at 60, the line keeps 61 and the 8 after the space move on. With no space in that
    // range nothing moves, and only the new character starts the next line.
    for (std::size_t i = current_.size(); i-- > kWrapFrom;) {
        if (current_[i] == ' ') {
            moved = current_.substr(i + 1);
            current_.resize(i + 1);
            break;
        }
    }
    Erase(out_, static_cast<int>(moved.size()));
    out_ << "\n";
    EndLine();
    // EndLine has cleared the current line, so the moved word is put back here, followed by the
    // key that forced the wrap.
    current_ = moved + c;
    Prompt(kLightGreen);
    out_ << kWhite << current_;
}

void Editor::BackUp()
{
    if (!current_.empty()) {
        Erase(out_, 1);
        current_.pop_back();
        return;
    }
    // Quoted lines cannot be reopened, so backing up stops below them.
    if (Count() == 0 || message_.IsQuoted(Count() - 1))
        return;
    // Lowered first, so that Count() is the index of the line being reopened and Prompt shows its
    // number.
    --message_.lineCount;
    current_ = std::string(message_.LineText(Count()));
    Backspaces(out_, 3);
    Prompt(kLightRed);
    out_ << kWhite << current_;
}

bool Editor::ConfirmAbort()
{
    out_ << kYellow << "Are you sure?  ";
    int key = 0;
    do {
        key = Keys().GetKey();
        if (InputGone(key))
            key = 'Y';  // nothing more will be typed
        key = ToUpper(static_cast<char>(key));
    } while (key != 'Y' && key != 'N');
    // The question is 15 columns wide, with its two trailing blanks.
    Erase(out_, 15);
    return key == 'Y';
}

Outcome Editor::Command()
{
    out_ << kWhite << "/" << kGrey << "-" << kYellow << "Command " << kLightBlue << "[";
    for (const char* item : {"S=save ", "A=abort ", "L=list ", "C=clear"})
        out_ << kLightCyan << item[0] << kCyan << (item + 1);
    out_ << kLightBlue << "]" << NormalColor << " " << kWhite;
    const int key = Keys().GetKey();
    const bool gone = InputGone(key);
    // Erased before acting on the key, so the cursor is back just after the line prompt. An
    // unknown key can then simply return to typing, and the other choices overwrite the prompt.
    Erase(out_, kCommandPromptWidth);
    switch (gone ? 'A' : ToUpper(static_cast<char>(key))) {
    case 'S':
        Backspaces(out_, 3);
        out_ << kYellow << "Save message." << "\n";
        return Outcome::Saved;
    case 'A':
        // With input gone the abort is not confirmed, as nobody can answer.
        if (!gone && !ConfirmAbort())
            return Outcome::Typing;
        Backspaces(out_, 3);
        out_ << kYellow << "Aborting..." << "\n";
        message_.lineCount = 0;
        return Outcome::Aborted;
    case 'C':
        Backspaces(out_, 3);
        out_ << kYellow << "Cleared message; start over." << "\n";
        // Quoted lines go too, since they are ordinary lines of the count.
        message_.lineCount = 0;
        Prompt(kLightGreen);
        return Outcome::Typing;
    case 'L':
        Backspaces(out_, 3);
        out_ << kYellow << "List:" << "\n";
        ListMessageLines(out_, message_, kEditorListing);
        Prompt(kLightGreen);
        return Outcome::Typing;
    default: return Outcome::Typing;
    }
}

Outcome Editor::Run()
{
    Prompt(kLightGreen);
    for (;;) {
        const int key = Keys().GetKey();
        if (InputGone(key)) {
            // No key can ever come: file nothing.
            message_.lineCount = 0;
            return Outcome::Aborted;
        }
        // Enter is ignored once 99 lines are in, but backspace and "/" still work, so a full
        // message can be reopened, saved or aborted.
        if ((key == '\r' || key == '\n') && !Full()) {
            out_ << "\n";
            EndLine();
            Prompt(kLightGreen);
        } else if (key == kBackspaceKey) {
            BackUp();
        } else if (key == '/' && current_.empty()) {
            if (Outcome outcome = Command(); outcome != Outcome::Typing)
                return outcome;
        } else if (key >= 32 && key <= 175 && !Full()) {
            Type(static_cast<char>(key));
        }
    }
}

} // namespace

// The ruler is indented by the three columns of the line prompt and is 70 wide, the longest line.
// Run's outcome is not needed, because an abort has already set the line count to zero.
void EditMessage(Message& message, char quote, ColorPair rulerColor)
{
    OutputStream& out = Caller();
    out << rulerColor << "   [---+----|----+----|----+----|----+----|----+----|----+----|----+----]" << "\n";
    Editor editor(message, out);
    if (quote != 0)
        editor.Quote(quote);
    else
        message.lineCount = 0;
    (void)editor.Run();
    out << NormalColor;
}

void ListMessageLines(OutputStream& out, const Message& message, const ListingColors& colors)
{
    for (int i = 0; i < message.lineCount; ++i) {
        out << colors.bar << kVerticalBar;
        const std::string_view text = message.LineText(i);
        // The mark itself is not shown: mark, 'B' and "Hello" print as "B>Hello". The length check
        // guards the access to the quote character.
        if (message.IsQuoted(i) && text.size() >= 2)
            out << colors.quote << text[1] << ">" << colors.quoteText << text.substr(2);
        else
            out << NormalColor << "  " << text;
        out << "\n";
    }
}

} // namespace qel
