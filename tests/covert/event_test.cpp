// Delayed events: scheduling, firing when due, expiry, removal of an
// empire, clearing, and sharing the file with another stored class.
#include <gtest/gtest.h>

#include "covert_fixture.h"
#include "economy/bank_investment.h"
#include "platform/files.h"
#include "storage/type_registry.h"

namespace qel {
namespace {

using test::CovertTest;

// A stored event that counts how often it fired.
class CountingEvent final : public Event {
public:
    using Event::Event;
    // Has to equal the name registered in SetUp, because the stored name selects the factory when
    // the event is read back.
    std::string_view ClassName() const override { return "TestCountingEvent"; }
    // Returning null puts nothing in the place of the fired event, so the file is empty after a
    // lone one has fired.
    std::unique_ptr<Event> Fire() override
    {
        ++fired;
        return nullptr;
    }
    // Static because the object that fires is a new one built from the file, not the one the test
    // scheduled; a count kept in the object would be lost with it.
    static inline int fired = 0;
};

class EventTest : public CovertTest {
protected:
    void SetUp() override
    {
        CovertTest::SetUp();
        RegisterClass("TestCountingEvent", [] { return std::make_shared<CountingEvent>(); });
        // The counter outlives each test in the same process, so it has to start again from zero.
        CountingEvent::fired = 0;
        Settle(0, "Alpha");
        Settle(1, "Beta");
        Settle(2, "Gamma");
    }
    void TearDown() override
    {
        // The registry is shared by the whole process, so the test class is taken out again before
        // the fixture is torn down.
        TypeRegistry::Unregister("TestCountingEvent");
        CovertTest::TearDown();
    }

    // The local event ends with this function; what fires later is read back from the file. A
    // failed ASSERT_TRUE leaves only this helper, so the calling test goes on.
    static void Schedule(int owner, int hours)
    {
        CountingEvent event(owner);
        event.SetDelay(0, hours, 0);
        ASSERT_TRUE(ScheduleEvent(event));
    }
};

TEST_F(EventTest, NewEventTakesItsTimesFromTheStartOfTheRun)
{
    AdvanceTo(5 * kHour);  // the clock has moved; the run's start has not
    CountingEvent event(3);
    EXPECT_EQ(event.owner, 3);
    EXPECT_EQ(event.createdTime, StartTime());
    // 1,209,600 seconds are 14 days of 86,400. The delay below is given as days, hours and
    // minutes.
    EXPECT_EQ(event.expiryTime, StartTime() + 1'209'600);
    EXPECT_EQ(event.fireTime, StartTime());
    event.SetDelay(1, 2, 3);
    EXPECT_EQ(event.fireTime, StartTime() + 86'400 + 7'200 + 180);
}

TEST_F(EventTest, NothingIsReadBeforeTheNextDueTime)
{
    ResetNextDueTime(StartTime() + kHour);
    EXPECT_EQ(ProcessDueEvents(), 0);
    EXPECT_FALSE(game.Exists("Data/Event.II"));  // the file was not even opened
    // Reaching the due time exactly is enough for a sweep, and that sweep creates the file even
    // though there is nothing to fire.
    AdvanceTo(kHour);
    EXPECT_EQ(ProcessDueEvents(), 0);
    EXPECT_TRUE(game.Exists("Data/Event.II"));
}

TEST_F(EventTest, AnEventFiresOnceWhenItsDelayHasPassed)
{
    Schedule(0, 12);
    EXPECT_EQ(NextDueTime(), StartTime());  // scheduling never moves it later
    AdvanceTo(11 * kHour);
    // The due time still stands at the start of the run, so this call does sweep. It finds nothing
    // due and moves the due time to the 12 hours of the event it kept.
    EXPECT_EQ(ProcessDueEvents(), 0);
    EXPECT_EQ(CountingEvent::fired, 0);
    EXPECT_EQ(StoredClasses().size(), 1u);
    EXPECT_EQ(NextDueTime(), StartTime() + 12 * kHour);
    EXPECT_EQ(ProcessDueEvents(), 0);  // before the due time: no sweep

    AdvanceTo(12 * kHour);
    EXPECT_EQ(ProcessDueEvents(), 1);
    EXPECT_EQ(CountingEvent::fired, 1);
    EXPECT_TRUE(StoredClasses().empty());
    EXPECT_EQ(ProcessDueEvents(), 0);
    EXPECT_EQ(CountingEvent::fired, 1);
}

TEST_F(EventTest, EveryDueEventFiresInOneSweepAndTheRestStay)
{
    // The event that stays lies between two that fire, so the sweep has to keep it while removing
    // its neighbours on both sides.
    Schedule(0, 1);
    Schedule(1, 30);
    Schedule(2, 2);
    AdvanceTo(3 * kHour);
    EXPECT_EQ(ProcessDueEvents(), 2);
    EXPECT_EQ(StoredClasses().size(), 1u);
    // The fired events' times still count for this sweep; the next one
    // finds only the one left.
    EXPECT_EQ(NextDueTime(), StartTime() + kHour);
    // One hour is already past, so this call sweeps again, fires nothing and moves the due time on
    // to 30 hours.
    EXPECT_EQ(ProcessDueEvents(), 0);
    EXPECT_EQ(NextDueTime(), StartTime() + 30 * kHour);
}

TEST_F(EventTest, ScheduleBringsTheNextDueTimeForward)
{
    ResetNextDueTime(StartTime() + 100 * kHour);
    Schedule(0, 3);
    // The earlier of the two times wins: 3 hours replaces 100.
    EXPECT_EQ(NextDueTime(), StartTime() + 3 * kHour);
}

TEST_F(EventTest, ObjectsOfOtherClassesInTheFileAreKept)
{
    // The sweep reads each object in the file, so the bank's classes must be registered before
    // their records can be rebuilt.
    RegisterBankClasses();
    EventBank investment(1, "Galactic Treasury Bonds", 5'000, 40, -1);
    ASSERT_TRUE(ScheduleInvestment(investment));
    Schedule(0, 0);
    // Only the counting event is included in the result; the investment is passed over and stays
    // stored.
    EXPECT_EQ(ProcessDueEvents(), 1);
    const std::vector<std::string> expected{"EventBank"};
    EXPECT_EQ(StoredClasses(), expected);
    const auto kept = InvestmentsOf(1);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].amount, 5'000);
}

TEST_F(EventTest, ExpiredEventsAreDroppedUnlessDue)
{
    // Made in a run that started 15 days before this one.
    auto make = [](int hours) {
        CountingEvent event(0);
        event.createdTime -= 15 * 86'400;
        // Expiry is normally 14 days after the start, so moving it back 15 days puts it one day
        // before this run began.
        event.expiryTime -= 15 * 86'400;
        event.fireTime = StartTime() + hours * kHour;
        return event;
    };
    ASSERT_TRUE(ScheduleEvent(make(0)));    // due: fires although stale
    ASSERT_TRUE(ScheduleEvent(make(48)));   // not due and stale: dropped
    // The dropped event is not counted; only the one that fired is.
    EXPECT_EQ(ProcessDueEvents(), 1);
    EXPECT_EQ(CountingEvent::fired, 1);
    EXPECT_TRUE(StoredClasses().empty());
}

TEST_F(EventTest, ClearEventsEmptiesTheFile)
{
    Schedule(0, 5);
    Schedule(1, 5);
    ClearEvents();
    EXPECT_TRUE(StoredClasses().empty());
    EXPECT_EQ(game.Size("Data/Event.II"), 0u);
}

TEST_F(EventTest, CovertEventsRoundTripTheirStoredFields)
{
    EventCovertSetup setup(4, 7, 9, true);
    setup.SetDelay(0, 1, 0);
    ASSERT_TRUE(ScheduleEvent(setup));
    EventCovertHostages hostages(2, 5, false);
    ASSERT_TRUE(ScheduleEvent(hostages));
    // The sizes belong to the stored layout, so a field added or widened in either class shows up
    // here.
    EXPECT_EQ(setup.DataSize(), 20);
    EXPECT_EQ(hostages.DataSize(), 18);

    StreamFile sweep;
    // Reads the file directly, since a sweep would fire the hostages event, which has no delay.
    sweep.Open(kDelayedEventFile);
    auto first = sweep.ReadNext();
    auto second = sweep.ReadNext();
    EXPECT_FALSE(sweep.ReadNext());
    (void)sweep.Close();
    const auto* s = dynamic_cast<const EventCovertSetup*>(first.get());
    const auto* h = dynamic_cast<const EventCovertHostages*>(second.get());
    // A failed read and a wrong class both give a null pointer here, so this has to stop the test
    // before the fields are used.
    ASSERT_TRUE(s && h);
    EXPECT_EQ(s->owner, 4);
    EXPECT_EQ(s->otherEmpire, 7);
    EXPECT_EQ(s->framedVictim, 9);
    EXPECT_EQ(s->succeeded, 1);
    EXPECT_EQ(s->fireTime, StartTime() + kHour);
    EXPECT_EQ(s->expiryTime, StartTime() + 1'209'600);
    EXPECT_EQ(h->owner, 2);
    EXPECT_EQ(h->otherEmpire, 5);
    EXPECT_EQ(h->succeeded, 0);
}

TEST_F(EventTest, RemovingAnEmpireDropsTheEventsThatNameIt)
{
    ASSERT_TRUE(ScheduleEvent(EventCovertDissension(0, 1, true)));   // target leaves
    ASSERT_TRUE(ScheduleEvent(EventCovertDemoralize(1, 2, true)));   // owner leaves
    ASSERT_TRUE(ScheduleEvent(EventCovertHostages(0, 2, true)));     // kept
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(0, 2, 1, true)));     // victim leaves
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(2, 0, 2, true)));     // kept
    RemoveEmpireFromEvents(1);
    const std::vector<std::string> expected{"EventCovertHostages", "EventCovertSetup"};
    // The two kept events were stored among the dropped ones, and they keep their order.
    EXPECT_EQ(StoredClasses(), expected);
    EXPECT_TRUE(ReportsTo(1).empty());  // dropped without firing
}

TEST_F(EventTest, ASetupDiesWithItsFramedVictimAlone)
{
    // Slot 1 appears only as the framed victim; neither the owner nor the other empire would cause
    // the removal.
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(0, 2, 1, true)));
    RemoveEmpireFromEvents(1);
    EXPECT_TRUE(StoredClasses().empty());
}

TEST_F(EventTest, ASetupDiesWithItsOwnerOrItsFramedAttacker)
{
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(1, 2, 3, true)));
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(2, 1, 3, true)));
    RemoveEmpireFromEvents(1);
    EXPECT_TRUE(StoredClasses().empty());
}

TEST_F(EventTest, ASetupFramingTheFirstSlotFiresInItsTurn)
{
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(1, 0, 2, false)));
    // Slot 0 is a real empire, so it must not be mistaken for nobody being played.
    SetPlayedEmpire(0);
    EXPECT_EQ(ProcessDueEvents(), 1);
}

TEST_F(EventTest, SetupWaitsForTheFramedEmpireToBePlayed)
{
    ASSERT_TRUE(ScheduleEvent(EventCovertSetup(0, 1, 2, false)));
    EXPECT_EQ(ProcessDueEvents(), 0);  // maintenance: nobody is played
    SetPlayedEmpire(2);
    // Playing the victim in slot 2 is not enough; the event waits for otherEmpire, slot 1. It
    // stays stored and due meanwhile, so each call sweeps again.
    EXPECT_EQ(ProcessDueEvents(), 0);
    SetPlayedEmpire(1);
    EXPECT_EQ(ProcessDueEvents(), 1);
    EXPECT_TRUE(StoredClasses().empty());
}

} // namespace
} // namespace qel
