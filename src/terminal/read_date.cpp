/*
 * Reads a date key by key while a mask shows the field still to come. ReadDate keeps the typed
 * digits in a DateEntry, and each edit goes through Change, where Redraw turns the old picture
 * into the new one with backspaces and overwriting. Enter hands the digits to DateOf; a date that
 * does not exist empties the entry and the loop goes on. Key 0 ends the input with 0.
 */
#include <string>

#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"

namespace qel {

namespace {

constexpr const char* kMask = "mm/dd/yyyy";

// The digits of a date being typed and what they look like on the screen:
// the entered text, then the hint of the field that comes next. The cursor
// stays after the entered text.
struct DateEntry {
    std::string digits;

    // The slash appears as soon as a field is full: "12" gives "12/" and "1225" gives "12/25/".
    std::string Entered() const
    {
        std::string text = digits.substr(0, 2);
        if (digits.size() >= 2)
            text += "/" + digits.substr(2, 2);
        if (digits.size() >= 4)
            text += "/" + digits.substr(4);
        return text;
    }

    std::string Hint() const
    {
        switch (digits.size()) {
        case 0: return kMask;
        case 2: return "dd";
        case 4: return "yyyy";
        default: return {};
        }
    }
};

// Takes the screen from one picture of the entry to the next.
void Redraw(const std::string& oldEntered, const std::string& oldHint, const DateEntry& next)
{
    KeyInput& keys = Keys();
    std::string entered = next.Entered();
    std::string hint = next.Hint();
    // Only what follows the common start is rewritten. Going from "12/" with hint "dd" back to "1"
    // takes 2 backspaces, then 4 blanks over the leftovers and 4 backspaces to return.
    std::size_t common = 0;
    while (common < oldEntered.size() && common < entered.size() && oldEntered[common] == entered[common])
        ++common;
    for (std::size_t i = common; i < oldEntered.size(); ++i)
        keys.Echo('\b');
    std::string tail = entered.substr(common) + hint;
    std::size_t oldLength = oldEntered.size() + oldHint.size();
    std::size_t newLength = entered.size() + hint.size();
    std::size_t blanks = oldLength > newLength ? oldLength - newLength : 0;
    tail.append(blanks, ' ');
    for (char c : tail)
        keys.Echo(c);
    for (std::size_t i = 0; i < hint.size() + blanks; ++i)
        keys.Echo('\b');
}

void Change(DateEntry& entry, const std::string& digits)
{
    // The old picture must be taken before the digits are replaced, as both texts derive from
    // them.
    std::string oldEntered = entry.Entered();
    std::string oldHint = entry.Hint();
    entry.digits = digits;
    Redraw(oldEntered, oldHint, entry);
}

// The date the digits name, or 0 when it does not exist.
DateTime DateOf(const std::string& digits)
{
    // Needs 6 or 8 digits, which ReadDate checks first; std::stoi throws on an empty field.
    int month = std::stoi(digits.substr(0, 2));
    int day = std::stoi(digits.substr(2, 2));
    int year = std::stoi(digits.substr(4));
    // Two-digit years run from 1991 to 2090: 91 becomes 1991, 90 becomes 2090.
    if (digits.size() == 6)
        year += year >= 91 ? 1900 : 2000;
    DateTime date = MakeDate(year, month, day);
    if (YearOf(date) != year || MonthOf(date) != month || DayOf(date) != day)
        return 0;
    return date;
}

} // namespace

DateTime ReadDate()
{
    KeyInput& keys = Keys();
    keys.BeginInput();
    DateEntry entry;
    Redraw("", "", entry);
    for (;;) {
        int key = keys.GetKey();
        const std::string& d = entry.digits;
        if (key == 0) {
            keys.Echo('\n');
            keys.EndInput();
            return 0;
        }
        if (key >= '0' && key <= '9' && d.size() < 8) {
            Change(entry, d + static_cast<char>(key));
        } else if (key == '/' && (d.size() == 1 || d.size() == 3)) {
            // A slash pads a one-digit field with a zero: "3" becomes "03", "123" becomes "1203".
            Change(entry, d.substr(0, d.size() - 1) + "0" + d.back());
        } else if (key == kBackspaceKey && !d.empty()) {
            Change(entry, d.substr(0, d.size() - 1));
        } else if (key == kEnterKey && (d.size() == 6 || d.size() == 8)) {
            DateTime date = DateOf(d);
            if (date != 0) {
                keys.Echo('\n');
                keys.EndInput();
                return date;
            }
            Change(entry, "");
        }
    }
}

} // namespace qel
