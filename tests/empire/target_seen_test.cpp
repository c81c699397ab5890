// An order's target looked at again when the order applies.
#include <gtest/gtest.h>

#include <array>

#include "capture_stream.h"
#include "empire/target_seen.h"

namespace qel {
namespace {

using test::CaptureStream;

// Builds a galaxy with every slot reset to its own number and one named, ruled empire in slot 3.
// It is returned by value, so a test can alter its copy freely.
std::array<Empire, kEmpireSlots> Galaxy3()
{
    std::array<Empire, kEmpireSlots> empires{};
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        empires[static_cast<std::size_t>(slot)].Reset(slot);
    }
    Empire& basalt = empires[3];
    basalt.SetName("Basalt");
    basalt.SetPlayer(8);
    // Part of what identifies the empire: the "made again" row adds 1 to it, and the target is no
    // longer found.
    basalt.createdTime = 774'000'000;
    return empires;
}

TEST(TargetSeen, StillThereOnlyWhileTheSameEmpireIsInTheGame)
{
    struct Case {
        const char* what;
        void (*change)(Empire&, TargetSeen&);
        bool there;
    };
    // Leaving takes both signs together: population -1 and no planets. Population 0 without
    // planets, or -1 with one ore planet, still counts as there.
    const Case cases[] = {
        {"unchanged", [](Empire&, TargetSeen&) {}, true},
        {"collapsed, not left", [](Empire& e, TargetSeen&) { e.population = 0; e.planets = {}; }, true},
        {"left: no planets, people -1", [](Empire& e, TargetSeen&) { e.population = -1; e.planets = {}; }, false},
        {"people -1 but a planet", [](Empire& e, TargetSeen&) { e.population = -1; e.planets = {}; e.planets[kOre].count = 1; }, true},
        {"slot emptied", [](Empire& e, TargetSeen&) { e.SetName(""); }, false},
        {"renamed", [](Empire& e, TargetSeen&) { e.SetName("Basalts"); }, false},
        {"another ruler", [](Empire& e, TargetSeen&) { e.SetPlayer(9); }, false},
        {"made again", [](Empire& e, TargetSeen&) { e.createdTime += 1; }, false},
        {"slot -1", [](Empire&, TargetSeen& seen) { seen.slot = -1; }, false},
        {"slot 25", [](Empire&, TargetSeen& seen) { seen.slot = 25; }, false},
    };
    for (const Case& c : cases) {
        std::array<Empire, kEmpireSlots> empires = Galaxy3();
        // Taken before the change, so the lookup compares a remembered empire with a slot that has
        // since moved on.
        TargetSeen seen = SeenIn(empires[3]);
        c.change(empires[3], seen);
        Empire* found = StillThere(empires, seen);
        // Comparing addresses shows that the result points into the caller's own array.
        EXPECT_EQ(found, c.there ? &empires[3] : nullptr) << c.what;
    }
}

// Slot 0 must not be mistaken for "no target".
TEST(TargetSeen, TheFirstSlotIsASlotToo)
{
    std::array<Empire, kEmpireSlots> empires = Galaxy3();
    empires[0].SetName("Amber");
    EXPECT_EQ(StillThere(empires, SeenIn(empires[0])), &empires[0]);
}

TEST(TargetSeen, SaysWhenTheEmpireIsGone)
{
    std::array<Empire, kEmpireSlots> empires = Galaxy3();
    const TargetSeen seen = SeenIn(empires[3]);
    CaptureStream there;
    EXPECT_EQ(StillThereOrSay(empires, seen, there), &empires[3]);
    EXPECT_EQ(there.Text(), "");
    // The slot's name is now empty, so the "Basalt" in the message can only come from what was
    // remembered.
    empires[3].SetName("");
    CaptureStream gone;
    EXPECT_EQ(StillThereOrSay(empires, seen, gone), nullptr);
    EXPECT_EQ(gone.Text(), "Basalt is no longer in the game.\n");
}

} // namespace
} // namespace qel
