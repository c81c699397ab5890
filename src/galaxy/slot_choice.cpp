/*
 * Lists the empire slots that are not in use and lets the caller pick one by key. ChooseSlot works
 * on a list such as FreeSlots builds: a single entry is returned at once, otherwise the list is
 * printed and keys are read until one picks a slot, Escape aborts or input is disabled.
 */
#include "galaxy/slot_choice.h"

#include <algorithm>
#include <cassert>

#include "terminal/caller.h"
#include "terminal/input_stream.h"
#include "terminal/key_input.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

char SlotLetter(int slot) { return static_cast<char>('A' + slot); }

void ListFreeSlots(const std::vector<int>& freeSlots)
{
    UserStream& out = Caller();
    out << "There are " << NumberColor() << freeSlots.size() << NormalColor
        << " open slots for new players:\n    ";
    for (int slot : freeSlots)
        out << SlotLetter(slot) << ' ';
    out << "\n\nWhich one would you like?  [ENTER to pick the first slot]  ";
}

// The slot a key picks: -2 for a key that picks nothing.
int SlotForKey(int key, const std::vector<int>& freeSlots)
{
    // The front is the lowest free slot, because FreeSlots fills the list upwards.
    if (key == kEnterKey)
        return freeSlots.front();
    if (key == kEscapeKey)
        return -1;
    // Either case works: 'c' becomes 'C' and so slot 2. The letter of a taken slot is not found in
    // the list and gives -2, so the caller is simply asked again.
    const int slot = ToUpper(static_cast<char>(key)) - 'A';
    return std::find(freeSlots.begin(), freeSlots.end(), slot) != freeSlots.end() ? slot : -2;
}

} // namespace

std::vector<int> FreeSlots(const EmpireTable& empires)
{
    std::vector<int> free;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (!empires[static_cast<std::size_t>(slot)].InUse())
            free.push_back(slot);
    return free;
}

std::optional<int> ChooseSlot(const std::vector<int>& freeSlots)
{
    assert(!freeSlots.empty());
    if (freeSlots.size() == 1)
        return freeSlots.front();
    ListFreeSlots(freeSlots);
    UserStream& out = Caller();
    for (;;) {
        const int key = Keys().GetKey();
        const int slot = SlotForKey(key, freeSlots);
        if (slot == -2) {
            // The zero key means no input can come any more: give up.
            if (key == 0 && Keys().Disabled())
                return std::nullopt;
            continue;
        }
        if (slot == -1) {
            out << "Aborted!\n";
            return std::nullopt;
        }
        out << InputColor;
        // Enter has no letter to show, so words stand in for it.
        if (key == kEnterKey)
            out << "[first slot]";
        else
            out << SlotLetter(slot);
        out << NormalColor << "\n";
        return slot;
    }
}

} // namespace qel
