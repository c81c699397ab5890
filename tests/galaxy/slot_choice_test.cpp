/*
 * Checks how a new player gets an empire slot: FreeSlots picks the unused entries out of a table,
 * and ChooseSlot turns that list into one slot, asking the caller only when there is a choice.
 * Keys are queued on a scripted caller before the call, and the prompt and echo are read back
 * afterwards.
 */
#include "galaxy/slot_choice.h"

#include <gtest/gtest.h>

#include "terminal/test_caller.h"

namespace qel {
namespace {

EmpireTable TableWithFree(std::initializer_list<int> freeSlots)
{
    EmpireTable table{};
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        table[static_cast<std::size_t>(slot)].Reset(slot);
        table[static_cast<std::size_t>(slot)].SetName("Taken");
    }
    // Comes after the naming loop, because the reset has to wipe the name given there.
    for (int slot : freeSlots)
        table[static_cast<std::size_t>(slot)].Reset(-1);
    return table;
}

TEST(SlotChoice, FreeSlotsAreTheUnnamedOnesInOrder)
{
    // The slots are passed out of order to show that the result follows the table and not the
    // argument.
    EXPECT_EQ(FreeSlots(TableWithFree({24, 2, 7})), (std::vector<int>{2, 7, 24}));
    EXPECT_TRUE(FreeSlots(TableWithFree({})).empty());
}

TEST(SlotChoice, ASingleFreeSlotIsTakenWithoutAsking)
{
    test::ScriptedCaller caller;
    caller.Type("B");
    EXPECT_EQ(ChooseSlot({5}), 5);
    EXPECT_EQ(caller.SentText(), "");
    // The queued key is still there, so a lone slot is taken without reading input that belongs to
    // a later prompt.
    EXPECT_EQ(caller.KeysLeft(), 1u);
}

TEST(SlotChoice, SeveralFreeSlotsAreListedAndEnterTakesTheFirst)
{
    test::ScriptedCaller caller;
    caller.Type("\r");
    // Slots are shown as letters counted from A: 0 is A, 3 is D and 24 is Y.
    EXPECT_EQ(ChooseSlot(FreeSlots(TableWithFree({3, 0, 24}))), 0);
    EXPECT_EQ(caller.Screen(),
              "There are 3 open slots for new players:\n"
              "    A D Y\n"
              "\n"
              "Which one would you like?  [ENTER to pick the first slot]  [first slot]\n");
}

TEST(SlotChoice, OnlyTheLettersOfFreeSlotsAreTaken)
{
    test::ScriptedCaller caller;
    // Z is beyond the slots, B is in use, 1 is no letter; y is slot Y.
    caller.Type("ZB1y");
    EXPECT_EQ(ChooseSlot({0, 3, 24}), 24);
    // Cuts out what follows the last double blank of the prompt, which is the echo. Only the
    // accepted key is echoed, in upper case.
    EXPECT_EQ(caller.Screen().substr(caller.Screen().rfind("  ") + 2), "Y\n");
}

TEST(SlotChoice, EscapeAborts)
{
    test::ScriptedCaller caller;
    caller.Type("\x1b");
    EXPECT_EQ(ChooseSlot({0, 3}), std::nullopt);
    EXPECT_NE(caller.SentText().find("Aborted!\n"), std::string::npos);
}

} // namespace
} // namespace qel
