/*
 * Reads single keys from the caller and turns them into one slot or a set of slots. ChooseEmpire
 * returns on the first allowed letter, while ChooseEmpires edits a WorkingList whose letters must
 * match what stands on the caller's line, since its erasing counts on that. Both send "/" through
 * SearchByName and carry a found letter on through the same pass of the loop as if it had been
 * typed.
 */
#include "screens/empire_chooser.h"

#include "config/resource.h"
#include "config/settings.h"
#include "screens/empire_search.h"
#include "screens/menu_layout.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

constexpr int kLineFeedKey = 10;

ColorPair ChooserBrackets()
{
    return ColorPair(static_cast<int>(ResourceAt(Setting::ScoresColorsBrackets, kInEmpireChoosers).AsInt()));
}
ColorPair ChooserKey() { return ColorPair(static_cast<int>(Resource(Setting::ScoresColorsKey).AsInt())); }

bool IsEnter(int key) { return key == kEnterKey || key == kLineFeedKey; }

// With input switched off no key will ever come; the choosers leave instead
// of waiting for ever.
bool InputGone(int key) { return key == 0 && Keys().Disabled(); }

// "/": asks for part of a name; the letter of the one match, or 0.
char SearchByName(const EmpireRoster& roster, EmpireSet allowed, std::string_view question)
{
    OutputStream& out = Caller();
    out << NormalColor << question;
    const String text = ReadLine();
    // An empty text would be found in every name, so it leaves before the search.
    if (text.empty())
        return 0;
    const int slot = SearchEmpire(text, roster.empires, allowed);
    return slot >= 0 ? SlotLetter(slot) : 0;
}

void WriteBackspaces(OutputStream& out, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        out << "\b \b";
}

} // namespace

int ChooseEmpire(const EmpireRoster& roster, EmpireSet allowed)
{
    OutputStream& out = Caller();
    out << NormalColor << "Choose an empire: " << " (/ to search) ";
    for (;;) {
        out << InputColor;
        int key = Keys().GetKey();
        if (InputGone(key))
            return -1;
        if (key == '?') {
            out << "List Empires" << NormalColor;
            out.NewLine();
            ScoreTable(roster, allowed);
            out << NormalColor << "Choose an empire: ";
        }
        if (key == '/') {
            // A single match takes the place of "/" and is chosen further down without another key
            // press. Otherwise key stays "/", which names no slot, and the loop reads again.
            if (char letter = SearchByName(roster, allowed, "Search: "))
                key = letter;
            out << NormalColor << "Choose an empire: ";
        }
        if (key == kEscapeKey || IsEnter(key)) {
            out << (key == kEscapeKey ? "Abort" : "None") << NormalColor;
            out.NewLine();
            return -1;
        }
        // The range check comes before the cast: a key code of 321 cut down to a char would pass
        // for 'A' (321 - 256 = 65).
        const int slot = key > 0 && key < 256 ? LetterSlot(static_cast<char>(key)) : -1;
        if (slot >= 0 && allowed.Has(slot)) {
            out << ChooserBrackets() << "(" << ChooserKey() << SlotLetter(slot) << ChooserBrackets() << ") "
                << ColorPair(15);
            out.PutUntranslated(roster.empires[static_cast<std::size_t>(slot)].Name());
            out << NormalColor;
            out.NewLine();
            return slot;
        }
    }
}

namespace {

// The letters typed so far, as they stand on the caller's line.
class WorkingList {
public:
    WorkingList(OutputStream& out, EmpireSet selection) : out_(out)
    {
        for (int slot = 0; slot < kEmpireSetSlots; ++slot)
            if (selection.Has(slot))
                letters_ += SlotLetter(slot);
    }

    const String& Letters() const { return letters_; }
    void Show() { out_ << InputColor << letters_; }

    void DropLast()
    {
        letters_.pop_back();
        out_ << NormalColor << "\b \b";
    }

    // Removes the letter when it is listed, else appends it when allowed.
    void Toggle(char letter, EmpireSet allowed)
    {
        // Looking for a listed letter comes before the check against allowed, so a letter from the
        // starting selection can be taken out even when its empire is not allowed, but not put
        // back.
        const std::size_t at = letters_.find(letter);
        if (at != String::npos) {
            Remove(at);
        } else if (allowed.Has(LetterSlot(letter))) {
            letters_ += letter;
            out_ << InputColor << letter;
        }
    }

    // The order of the letters is lost here: "CA" and "AC" both give the word 5 (bits 0 and 2).
    EmpireSet Selection() const
    {
        EmpireSet set;
        for (char letter : letters_)
            set.Add(LetterSlot(letter));
        return set;
    }

private:
    // The letters after the removed one move one place left on the screen.
    void Remove(std::size_t at)
    {
        const String tail = letters_.substr(at + 1);
        letters_.erase(at, 1);
        out_ << InputColor;
        // Writes one backspace more than there are letters after the removed one. Taking B out of
        // "ABCD" has at = 1 and leaves "ACD": three backspaces go from column 4 to 1, "CD" is
        // written, and the blank wipes the old D before the cursor returns to column 3.
        for (std::size_t i = at; i <= letters_.size(); ++i)
            out_ << '\b';
        out_ << tail << " \b";
    }

    OutputStream& out_;
    String letters_;
};

void ShowPromptAndList(OutputStream& out, std::string_view prompt, WorkingList& list)
{
    out << NormalColor << prompt;
    list.Show();
}

} // namespace

int ChooseEmpires(const EmpireRoster& roster, EmpireSet allowed, EmpireSet& selection,
                  std::string_view extraKeys, const EmpireListAction& listAction, std::string_view prompt)
{
    OutputStream& out = Caller();
    WorkingList list(out, selection);
    ShowPromptAndList(out, prompt, list);
    for (;;) {
        out << InputColor;
        int key = Keys().GetKey();
        if (InputGone(key))
            return kChooseAborted;
        if (key == '?') {
            out << NormalColor;
            out.NewLine();
            if (listAction)
                listAction(allowed);
            ShowPromptAndList(out, prompt, list);
        }
        if (key == '/') {
            if (char letter = SearchByName(roster, allowed, "\nEmpire search: "))
                key = letter;
            ShowPromptAndList(out, prompt, list);
        }
        // Extra keys are compared as typed, before upper-casing, and ahead of the letters, so an
        // extra key that is also a slot letter ends the input instead of toggling.
        const bool extra = key > 0 && extraKeys.find(static_cast<char>(key)) != std::string_view::npos;
        if (key == kEscapeKey || extra) {
            out << NormalColor;
            // Wipes the list and the prompt from the line: the default prompt with three letters
            // takes 18 + 3 = 21 erasures.
            WriteBackspaces(out, list.Letters().size() + static_cast<std::size_t>(VisibleLength(prompt)));
            return key == kEscapeKey ? kChooseAborted : key;
        }
        if (key == kBackspaceKey && !list.Letters().empty()) {
            list.DropLast();
            continue;
        }
        const char letter = key > 0 && key < 256 ? ToUpper(static_cast<char>(key)) : '\0';
        if (letter == 'Z') {
            // Each letter is toggled by itself, so listed ones go and allowed ones come: "BD" with
            // A to D allowed ends as "AC".
            for (char each = 'A'; each <= 'Y'; ++each)
                list.Toggle(each, allowed);
        } else if (LetterSlot(letter) >= 0) {
            list.Toggle(letter, allowed);
        }
        if (IsEnter(key)) {
            // The only write to selection; the other ways out leave the caller's set as it was.
            // Enter on an empty list confirms an empty set.
            selection = list.Selection();
            out << NormalColor;
            out.NewLine();
            return kChooseConfirmed;
        }
    }
}

int ChooseEmpire(EmpireSet allowed)
{
    return ChooseEmpire(GalaxyRoster(), allowed);
}

int ChooseEmpires(EmpireSet allowed, EmpireSet& selection, std::string_view extraKeys,
                  const EmpireListAction& list, std::string_view prompt)
{
    return ChooseEmpires(GalaxyRoster(), allowed, selection, extraKeys, list, prompt);
}

} // namespace qel
