/*
 * Runs the menu that lets a ruler attack, trade or send a message until none is chosen or nothing
 * is left open. RunEndOfTurnChoices first closes choices that have no handler, then asks a yes/no
 * question when one remains or shows a key menu for several, and calls the matching handler.
 * ChoiceForKey decides what a key means, so the menu only repeats until it gets an answer.
 */
#include "frame/end_of_turn_choices.h"

#include "config/text.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr int kEnter = '\r';
constexpr int kEscape = 27;

void WriteChoiceKey(OutputStream& out, std::string_view before, char letter, std::string_view after)
{
    out << before << BracketColor() << "[" << BoldColor() << letter << BracketColor() << "]"
        << NormalColor << after;
}

const char* ChoiceName(TurnChoice choice)
{
    switch (choice) {
    case TurnChoice::Attack: return "Attack";
    case TurnChoice::Trade: return "Trade";
    case TurnChoice::Message: return "Message";
    case TurnChoice::None: break;
    }
    return "None";
}

// Expects exactly one open choice: message is not tested but assumed once the other two are ruled
// out. Each question completes the "Do you wish to" already printed.
TurnChoice AskTheOnlyChoice(const OpenChoices& open)
{
    if (open.attack)
        return AskYesNo(" send an attack", Enter::MeansNo) ? TurnChoice::Attack : TurnChoice::None;
    if (open.trade)
        return AskYesNo(" trade", Enter::MeansNo) ? TurnChoice::Trade : TurnChoice::None;
    return AskYesNo(" send a message", Enter::MeansNo) ? TurnChoice::Message : TurnChoice::None;
}

TurnChoice AskAmongChoices(const OpenChoices& open, OutputStream& out, int& key)
{
    if (open.attack)
        WriteChoiceKey(out, " ", 'A', "ttack,");
    if (open.trade)
        WriteChoiceKey(out, " ", 'T', "rade,");
    if (open.message)
        WriteChoiceKey(out, " send a ", 'M', "essage,");
    WriteChoiceKey(out, " or ", 'N', "one? ");
    std::optional<TurnChoice> choice;
    do {
        key = Keys().GetKey();
        // Without any input to come, the choice is the one Enter gives.
        if (key == 0 && Keys().Disabled())
            key = kEnter;
        // Only codes that fit a character are folded to upper case; larger ones would be cut down
        // to some unrelated letter.
        if (key > 0 && key < 256)
            key = ToUpper(static_cast<char>(key));
        choice = ChoiceForKey(key, open);
    } while (!choice);
    out << InputColor << ChoiceName(*choice) << NormalColor << "\n";
    return *choice;
}

} // namespace

// The digits 1 to 9 also mean attack. The key of a closed choice gives nothing, so the menu keeps
// waiting.
std::optional<TurnChoice> ChoiceForKey(int key, const OpenChoices& open)
{
    if (key == 'N' || key == kEnter || key == kEscape)
        return TurnChoice::None;
    if (open.attack && (key == 'A' || (key >= '1' && key <= '9')))
        return TurnChoice::Attack;
    if (open.trade && key == 'T')
        return TurnChoice::Trade;
    if (open.message && key == 'M')
        return TurnChoice::Message;
    return std::nullopt;
}

void RunEndOfTurnChoices(OpenChoices open, const EndOfTurnHandlers& handlers, OutputStream& out)
{
    // A choice without a handler is closed here, so the loop below never calls an empty one.
    open.attack = open.attack && handlers.attack;
    open.trade = open.trade && handlers.trade;
    open.message = open.message && handlers.message;
    while (open.Any()) {
        out << "\nDo you wish to";
        // The yes/no question reports no key, so an attack chosen there reaches its handler as
        // 'A'. The menu overwrites this with the key pressed, which may be a digit.
        int key = 'A';
        TurnChoice choice = open.Count() == 1 ? AskTheOnlyChoice(open) : AskAmongChoices(open, out, key);
        switch (choice) {
        case TurnChoice::None: return;
        case TurnChoice::Attack:
            // A true result closes attacking for the rest of this turn's choices. Trade and
            // message stay open however often they are used.
            if (handlers.attack(key))
                open.attack = false;
            break;
        case TurnChoice::Trade: handlers.trade(); break;
        case TurnChoice::Message: handlers.message(); break;
        }
    }
}

} // namespace qel
