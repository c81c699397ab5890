/*
 * Runs a conversation between the sysop and the caller on the caller stream. RunChat saves the
 * current line and colour, greets, passes control to Converse until the chat ends, then puts the
 * screen back so that the interrupted prompt can go on. Both sides type into the same key reader,
 * and Terminal().lastKeyFromLine tells whose key it was.
 */
#include <string>

#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/sysop_keys.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kEscape = 27;
constexpr int kControlZ = 26;
constexpr int kControlP = 16;
constexpr int kReturn = 13;
constexpr int kBackspace = 8;
constexpr int kNameColors[] = {8, 7, 14, 15};
constexpr int kChatColors[10] = {4, 7, 9, 11, 3, 14, 15, 13, 12, 10};

std::function<std::string()>& SysopName()
{
    static std::function<std::string()> source;
    return source;
}

bool inChat = false;

// A chat that the end of the program cuts short still counts as over.
struct ChatScope {
    ChatScope() { inChat = true; }
    ~ChatScope() { inChat = false; }
    ChatScope(const ChatScope&) = delete;
    ChatScope& operator=(const ChatScope&) = delete;
};

// One side of the conversation: its colour and whether its next key picks
// a colour.
struct Speaker {
    int color;
    bool choosingColor = false;
};

void Greet()
{
    UserStream& out = Caller();
    // Calling an empty std::function throws, so an unset source gives an empty name instead.
    std::string name = SysopName() ? SysopName()() : std::string();
    for (char c : name) {
        // Draws each letter four times in place, stepping back between passes, so that it runs
        // through the name colours and stays in the last one.
        for (std::size_t i = 0; i < std::size(kNameColors); ++i) {
            if (i > 0)
                out.PutBytes("\b");
            out << ColorPair(kNameColors[i], 0) << c;
        }
        RunIdleRoutine();
    }
    out << NormalColor << " comes to chat with you!\n";
    out << ColorPair(15, 0) << "Chat mode:  " << ColorPair(3, 0) << "ESC to exit\nCONTROL-P + a number to change colors\n";
    out << ColorPair(15, 0);
}

void Echo(int key)
{
    UserStream& out = Caller();
    if (key == kReturn)
        out << "\n";
    else if (key == kBackspace)
        out.PutBytes("\b \b");
    else
        out.PutChar(static_cast<char>(key));
}

// Reads keys until either side ends the chat with Esc or control-Z.
void Converse()
{
    Speaker caller{3};
    Speaker sysop{7};
    Speaker* speaking = nullptr;
    bool callerTyping = true;
    for (;;) {
        if (Keys().Disabled())
            return;
        int key = Keys().GetKey();
        // Read right after GetKey, because the next key may come from the other side.
        bool fromCaller = Terminal().lastKeyFromLine;
        if (key == kEscape || key == kControlZ)
            return;
        if (!fromCaller && key == 0) {
            // An extended local key; its scan code follows.
            if (Keys().GetKey() == SysopKey::F3)
                callerTyping = !callerTyping;
            continue;
        }
        // This comes after the test for the ending keys, so a silenced caller can still leave the
        // chat.
        if (fromCaller && !callerTyping)
            continue;
        Speaker* speaker = fromCaller ? &caller : &sysop;
        if (speaker != speaking) {
            speaking = speaker;
            Caller() << ColorPair(speaker->color, 0);
        }
        // The key after control-P is used up even when it is no digit, and then the colour stays.
        // A "5" picks kChatColors[5], which is 14.
        if (speaker->choosingColor) {
            speaker->choosingColor = false;
            if (key >= '0' && key <= '9') {
                speaker->color = kChatColors[key - '0'];
                Caller() << ColorPair(speaker->color, 0);
            }
            continue;
        }
        if (key == kControlP) {
            speaker->choosingColor = true;
            continue;
        }
        Echo(key);
    }
}

} // namespace

void SetSysopNameSource(std::function<std::string()> source) { SysopName() = std::move(source); }

void RunChat()
{
    // A request made while a chat is running, for instance from the idle routine, does nothing.
    if (inChat)
        return;
    ChatScope scope;
    UserStream& out = Caller();
    // Both are taken before any output, which would change them.
    SavedLine line = out.CurrentLine();
    ColorPair color = out.WantedColor();
    out << NormalColor << "\n";
    Greet();
    Converse();
    out << ColorPair(15, 0) << "\nChat mode ended.\n";
    out.RewriteLine(line);
    // Set last, so that the colours used in rewriting the line do not remain in force.
    out.SetColor(color.foreground, color.background);
}

} // namespace qel
