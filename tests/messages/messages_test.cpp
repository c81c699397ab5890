// Messages: sending to chosen empires or everyone, reading each once, the
// spies' copies, replies and the sysop's review.
#include <gtest/gtest.h>

#include "messages/messages.h"
#include "messages_fixture.h"
#include "screens/screens_fixture.h"
#include "storage/stream_file.h"
#include "terminal/key_input.h"

#include <filesystem>

namespace qel {
namespace {

// Plays whole conversations through the message file: one empire sends, others read and answer,
// and the file is inspected in between. Send and Read both go through Run, which types a script of
// keys and insists that all of it is used, so a question too few fails a test. Stored sweeps the
// file and writes each message back, which lets a test look without changing what waits for whom.
// Composed builds messages without the prompts, for cases where another node or a visitor is the
// author. Hooks on the key wait change the game in the middle of an answer.
class MessageFlowTest : public test::MessagesTest {
protected:
    void SetUp() override
    {
        MessagesTest::SetUp();
        Settle(0, "Alpha");
        Settle(1, "Bravo");
        Settle(2, "Charlie");
        Settle(3, "Delta");
    }
    // Types `keys`, runs `action` and checks every key was used.
    template <typename Action>
    void Run(const std::string& keys, Action action)
    {
        // Drops earlier output, so a later look at the screen covers this action alone.
        caller.TakeSent();
        caller.Type(keys);
        action();
        // Keys left over mean that the action asked less than the script expected.
        EXPECT_EQ(caller.KeysLeft(), 0u) << keys;
    }
    // Returns how many messages were shown, not how many remain, so a message that is kept still
    // counts. An empty script states that the reader is asked nothing.
    int Read(int slot, const std::string& keys)
    {
        int shown = 0;
        Run(keys, [&] { shown = ReadMessages(Empires()[static_cast<std::size_t>(slot)]); });
        return shown;
    }
    bool Send(int slot, const std::string& keys)
    {
        bool sent = false;
        // A negative slot stands for a sender without an empire and must not index the table, so
        // it gets an empty name.
        Run(keys, [&] { sent = SendMessage(slot, slot < 0 ? "" : Empires()[static_cast<std::size_t>(slot)].Name()); });
        return sent;
    }
    // A message as another node would have filed it, for `lifetime` seconds.
    static Message Composed(int sender, std::string_view from, std::initializer_list<std::string_view> lines,
                            int lifetime = 1000)
    {
        // No recipients are set here; the caller adds them or makes the message public before
        // filing it.
        Message m;
        m.sender = static_cast<std::int16_t>(sender);
        m.SetFrom(from);
        for (std::string_view line : lines) {
            // lineCount is the index of the next free line, so it goes up only after the text is
            // in place.
            m.SetLine(m.lineCount, line);
            ++m.lineCount;
        }
        m.sent = Now();
        m.expires = Now() + lifetime;
        return m;
    }
    // Every message of the file, as stored.
    std::vector<Message> Stored()
    {
        RegisterMessageClasses();
        std::vector<Message> all;
        StreamFile sweep;
        sweep.Open(kMessageFile);
        while (auto object = sweep.ReadNext()) {
            // Relies on the message file holding Message objects alone, since the result of the
            // cast is used at once.
            all.push_back(*dynamic_cast<Message*>(object.get()));
            // The sweep rewrites the file, and an object that is not written back would be gone
            // from it.
            sweep.Write(*object);
        }
        (void)sweep.Close();
        return all;
    }
};

TEST_F(MessageFlowTest, APrivateMessageWaitsForEachRecipientAndGoesAfterTheLast)
{
    // The keys choose C and B, Enter ends the choice, the text follows, "/s" saves and N answers
    // the question about anonymity. The recipients are listed in slot order, so the result reads
    // "BC".
    ASSERT_TRUE(Send(0, "CB\rHello there\r/sN"));
    EXPECT_NE(caller.Screen().find("\nYou have 99 lines for the message.  [/S] to save!\n"), std::string::npos);
    EXPECT_NE(caller.Screen().find("\nAnonymous?  "), std::string::npos);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].To(), "BC");
    EXPECT_EQ(stored[0].From(), "Alpha");
    EXPECT_EQ(stored[0].DataSize(), 133 + 80);
    // 604,800 seconds are seven days, the lifetime of a private message for which no number of
    // days is asked.
    EXPECT_EQ(stored[0].expires, stored[0].sent + 604'800);

    EXPECT_EQ(Read(1, "D"), 1);
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("\xb3  From:    Alpha\n\xb3  To:      BC\n\xb3  Hello there\n"), std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("Flags"), std::string::npos);
    // The search starts before the final line break, so it finds the start of the last line rather
    // than its end.
    EXPECT_EQ(screen.substr(screen.rfind('\n', screen.size() - 2) + 1), "[R]eply, [Q]uoted reply, or [D]elete?  Delete\n");
    // Bravo has deleted its copy and Delta was never a recipient; neither is asked anything,
    // though the message still waits for Charlie.
    EXPECT_EQ(Read(1, ""), 0);
    EXPECT_EQ(Read(3, ""), 0);
    EXPECT_EQ(Read(2, "K"), 1) << "kept";
    EXPECT_EQ(Read(2, "\r"), 1) << "Enter keeps as well";
    EXPECT_EQ(Read(2, "d"), 1);
    // Charlie was the last one waiting, so the deletion takes the message out of the file.
    EXPECT_TRUE(Stored().empty());
}

TEST_F(MessageFlowTest, APublicMessageIsReadOnceByEachAndStaysForItsDays)
{
    // The star chooses everyone and needs no Enter after it. The 3 at the end answers how many
    // days the message stays.
    ASSERT_TRUE(Send(kSysopSender, "*Notice\r/sN3\r"));
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sender, -1) << "the sysop's messages have no sender slot";
    EXPECT_TRUE(stored[0].IsPublic());
    EXPECT_EQ(stored[0].To(), "All");
    EXPECT_EQ(stored[0].expires, stored[0].sent + 3 * 86'400);

    EXPECT_EQ(Read(2, "x"), 1) << "a message from the sysop cannot be answered; any key goes on";
    EXPECT_NE(caller.Screen().find("From:    SYSOP\n\xb3  To:      All\n\xb3  Flags:   (public) (sysop)\n"),
              std::string::npos)
        << caller.Screen();
    // Having read it, Charlie is not shown it again, while Bravo still is. Reading does not
    // shorten the stay of a public message in the file.
    EXPECT_EQ(Read(2, ""), 0);
    EXPECT_EQ(Read(1, "x"), 1);
    EXPECT_EQ(Stored().size(), 1u);
    // The clock counts in milliseconds. The extra second matters: after exactly three days the
    // message would not have expired yet.
    caller.Clock().Advance(3LL * 86'400'000 + 1000);
    EXPECT_EQ(Read(3, "x"), 1) << "shown in the sweep that drops it";
    EXPECT_TRUE(Stored().empty());
}

TEST_F(MessageFlowTest, TheLastSlotYIsARecipientLikeAnyOther)
{
    // Letters count from A at slot 0, so Y is slot 24.
    Settle(24, "Yankee");
    ASSERT_TRUE(Send(0, "Y\rTo the last slot\r/sN"));
    ASSERT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Stored()[0].To(), "Y");
    EXPECT_TRUE(Stored()[0].HasRecipient(24));
    EXPECT_EQ(Read(24, "D"), 1);
    EXPECT_TRUE(Stored().empty());
}

// A message goes when its expiry time is earlier than now: it is still
// there in the very second it expires, gone the second after.
TEST_F(MessageFlowTest, AMessageStaysUntilItsExpirySecondHasPassed)
{
    struct Case {
        bool isPublic;
        int expiresIn;  // seconds from now
        bool obsolete;
    };
    // Private and public messages follow the same rule: 0 seconds left is still valid, one second
    // past is not.
    const Case cases[] = {{false, 0, false}, {false, -1, true}, {true, 0, false}, {true, -1, true}};
    for (const Case& c : cases) {
        Message message;
        if (c.isPublic)
            message.MakePublic();
        else
            message.SetRecipients(EmpireSet::Of({1}));
        message.expires = Now() + c.expiresIn;
        EXPECT_EQ(message.IsObsolete() != 0, c.obsolete) << c.isPublic << " " << c.expiresIn;
    }
}

TEST_F(MessageFlowTest, PublicDaysAreBetweenOneAndThirty)
{
    struct Case {
        const char* typed;
        // Enter alone takes the default of 7 days, and 0 is raised to 1. With "31" the 3 stands
        // alone, which gives 3 days or 259,200 seconds.
        std::int32_t days;
    } cases[] = {{"\r", 7}, {"0\r", 1}, {"1\r", 1}, {"30\r", 30}, {"31\r", 3}};  // "31": the 1 is refused
    for (const Case& c : cases) {
        ClearMessages();
        ASSERT_TRUE(Send(0, std::string("*x\r/sN") + c.typed)) << c.typed;
        EXPECT_EQ(Stored().at(0).expires - Stored().at(0).sent, c.days * 86'400) << c.typed;
    }
}

TEST_F(MessageFlowTest, AbandonedMessagesFileNothing)
{
    // The three ways out are Enter with nobody chosen, Escape at the same question, and an abort
    // in the editor confirmed with y.
    EXPECT_FALSE(Send(0, "\r"));
    EXPECT_FALSE(Send(0, "\x1b"));
    EXPECT_FALSE(Send(0, "B\r/ay"));
    EXPECT_TRUE(Stored().empty());
}

TEST_F(MessageFlowTest, AnAnonymousMessageHidesItsSender)
{
    ASSERT_TRUE(Send(0, "B\rGuess who\r/sY"));
    // The name itself is replaced in the stored message. The sender's slot stays, which is how the
    // sysop's review can still show the real sender.
    EXPECT_EQ(Stored().at(0).From(), "<Anonymous>");
    EXPECT_EQ(Read(1, "K"), 1);
    EXPECT_NE(caller.Screen().find("From:    <Anonymous>\n\xb3  To:      B\n\xb3  Flags:   (anonymous)\n"),
              std::string::npos);
}

TEST_F(MessageFlowTest, TheSendersNameIsCutTo31Characters)
{
    // "Visitor: " has 9 characters and the v's add 22, which makes 31. With "xyz" the name passed
    // in has 34, so the last three must go.
    const std::string name = "Visitor: " + std::string(22, 'v');  // 31 characters
    bool sent = false;
    Run("B\rHello\r/sN", [&] { sent = SendMessage(-1, name + "xyz"); });
    ASSERT_TRUE(sent);
    EXPECT_EQ(Stored().at(0).From(), name);
}

TEST_F(MessageFlowTest, WithAnonymousMessagesOffNobodyIsAsked)
{
    game.Write("RESOURCE.DAT", "Messages.Anonymous 0\n");
    ResetResources();
    // The keys end at "/s", with no answer for a question about anonymity.
    ASSERT_TRUE(Send(0, "B\rSigned\r/s"));
    EXPECT_EQ(Stored().at(0).From(), "Alpha");
}

TEST_F(MessageFlowTest, SpiesCopyMessagesTheirEmpireWouldNotGet)
{
    // Delta's spies will copy two more of Alpha's messages. The message to Delta and the public
    // one use up nothing, since Delta gets those anyway. The first secret brings the count from 2
    // to 1 and the second to 0, so the third is not copied.
    Empires()[0].messageCopies[3] = 2;
    ASSERT_TRUE(Send(0, "D\rTo Delta anyway\r/sN"));
    EXPECT_EQ(Empires()[0].messageCopies[3], 2) << "Delta gets it anyway";
    ASSERT_TRUE(Send(0, "B\rFirst secret\r/sN"));
    ASSERT_TRUE(Send(0, "*Public\r/sN\r"));
    ASSERT_TRUE(Send(0, "C\rSecond secret\r/sN"));
    EXPECT_EQ(Empires()[0].messageCopies[3], 0);
    ASSERT_TRUE(Send(0, "B\rThird secret\r/sN"));

    // The four are the message to Delta, the first secret, the public one and the second secret.
    EXPECT_EQ(Read(3, "KKKK"), 4);
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("First secret"), std::string::npos);
    EXPECT_NE(screen.find("Second secret"), std::string::npos);
    EXPECT_EQ(screen.find("Third secret"), std::string::npos);
    std::size_t spied = 0;
    // Moving one character on after a match keeps the search from finding the same notice again.
    for (std::size_t at = 0; (at = screen.find("    (reported by a spy)\n", at)) != std::string::npos; ++at)
        ++spied;
    EXPECT_EQ(spied, 2u);
}

TEST_F(MessageFlowTest, ASpyCanCopyMessagesToSlotA)
{
    // Slot 0 is the lowest index of the copy counts, so this shows that it is served like the
    // others.
    Empires()[1].messageCopies[0] = 1;
    ASSERT_TRUE(Send(1, "C\rFor Charlie\r/sN"));
    EXPECT_EQ(Empires()[1].messageCopies[0], 0);
    EXPECT_EQ(Read(0, "K"), 1);
    EXPECT_NE(caller.Screen().find("    (reported by a spy)\n"), std::string::npos);
}

TEST_F(MessageFlowTest, AReplyGoesToTheSenderRightAfterTheMessage)
{
    ASSERT_TRUE(Send(0, "BC\rQuestion\r/sN"));
    // Reply: no copy to the others, destinations start with Alpha.
    EXPECT_EQ(Read(1, "QN\rAnswer\r/sN"), 1);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].sender, 1);
    EXPECT_EQ(stored[1].To(), "A");
    ASSERT_EQ(stored[1].lineCount, 2);
    // The letter after the mark is that of the author quoted, here A for Alpha.
    EXPECT_EQ(stored[1].LineText(0), std::string("\xff") + "AQuestion");
    EXPECT_EQ(stored[1].LineText(1), "Answer");
    EXPECT_EQ(Read(0, "D"), 1);
    EXPECT_NE(caller.Screen().find("\xb3" "A>Question\n\xb3  Answer\n"), std::string::npos);

    // With other messages in the file the reply still goes only after the
    // one it answers.
    ClearMessages();
    ASSERT_TRUE(Send(0, "BC\rQuestion\r/sN"));
    // Puts a message behind the question, so an answer merely added at the end of the file would
    // land in third place and fail the checks on the order.
    ASSERT_TRUE(Send(0, "C\rOther\r/sN"));
    EXPECT_EQ(Read(1, "RN\rAnswer\r/sN"), 1);
    stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    EXPECT_EQ(stored[0].LineText(0), "Question");
    EXPECT_EQ(stored[1].LineText(0), "Answer");
    EXPECT_EQ(stored[2].LineText(0), "Other");
}

// The sysop's review on another node drops the question while Bravo
// writes the answer: the answer is still filed.
TEST_F(MessageFlowTest, AReplyToAMessageDroppedMeanwhileIsStillFiled)
{
    ASSERT_TRUE(Send(0, "BC\rQuestion\r/sN"));
    bool dropped = false;
    // The hook runs while the editor waits for keys. It acts once, when the quoted reply is
    // already on the screen, so the question disappears between being read and being answered.
    SetKeyWaitHooks([] {}, [&] {
        if (!dropped && caller.Screen().find("Quoted Reply") != std::string::npos) {
            dropped = true;
            std::filesystem::remove(LiveFileName(kMessageFile));
        }
    });
    EXPECT_EQ(Read(1, "QN\rAnswer\r/sN"), 1);
    // The hook refers to local variables of this test, so it is taken out before they go.
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(dropped);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].sender, 1);
    // The answer is the second line, because the quoted question comes first. The text quoted had
    // been taken before the file vanished.
    EXPECT_EQ(stored[0].LineText(1), "Answer");
}

// In a game shared by several nodes the reader's empire can go while its
// ruler answers: another node removes it and a newcomer, Echo, takes the
// slot. The reply is not filed, and nothing of Echo's is read.
TEST_F(MessageFlowTest, AnEmpireGoneWhileItsRulerAnswersReadsAndFilesNoMore)
{
    // The slot has player 3 now and player 7 later. The slot number is the same throughout, so
    // only the player can show that the ruler has changed.
    Empires()[0].SetPlayer(3);
    ASSERT_TRUE(Send(1, "A\rFirst\r/sN"));
    bool gone = false;
    SetKeyWaitHooks([] {}, [&] {
        if (gone || caller.Screen().find("to save!") == std::string::npos)
            return;
        gone = true;
        // The order counts: the old empire's messages go first, then Echo moves in, and the
        // welcome is filed last so that the removal does not take it along.
        RemoveEmpireFromMessages(0);
        Settle(0, "Echo").SetPlayer(7);
        Message welcome = Composed(1, "Bravo", {"Welcome Echo"});
        welcome.SetRecipients(EmpireSet::Of({0}));
        ASSERT_TRUE(AppendObject(kMessageFile, welcome));
    });
    // One message was shown, although by the end of the answer another one was waiting for the
    // same slot.
    EXPECT_EQ(Read(0, "R\rAnswer\r/sN"), 1);
    SetKeyWaitHooks(nullptr, nullptr);
    ASSERT_TRUE(gone);
    EXPECT_EQ(caller.Screen().find("Welcome Echo"), std::string::npos);
    const std::vector<Message> stored = Stored();
    // Alpha's own message went with the empire and the answer was not filed, which leaves the
    // welcome, still unread.
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LineText(0), "Welcome Echo");
    EXPECT_TRUE(stored[0].PendingFor(0));
}

// Bravo's ruler abdicates on another node while Alpha writes to Bravo (and
// Charlie): Alpha is told, and the message goes only to those still in
// the game, or nowhere.
TEST_F(MessageFlowTest, ARecipientThatLeftWhileTheSenderWroteIsDropped)
{
    struct Case {
        const char* keys;
        bool sent;
    };
    // With Charlie also chosen, one recipient remains and the message is sent. With Bravo alone
    // none remains, and sending reports false.
    const Case cases[] = {{"BC\rHello\r/sN", true}, {"B\rHello\r/sN", false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.keys);
        std::filesystem::remove(LiveFileName(kMessageFile));
        // Settles Bravo anew for each case, since the hook of the case before emptied it.
        Settle(1, "Bravo");
        bool left = false;
        SetKeyWaitHooks([] {}, [&] {
            // Waits for the line that opens the editor, so Bravo was still in the game when the
            // recipients were chosen.
            if (!left && caller.Screen().find("to save!") != std::string::npos) {
                left = true;
                Empire& bravo = Empires()[1];
                for (PlanetEntry& p : bravo.planets)
                    p.count = 0;
                // No planets and a population of -1 are what this test uses for an empire that has
                // left; its name stays and can still be told to Alpha.
                bravo.population = -1;
            }
        });
        EXPECT_EQ(Send(0, k.keys), k.sent);
        SetKeyWaitHooks(nullptr, nullptr);
        ASSERT_TRUE(left);
        EXPECT_NE(caller.Screen().find("Bravo is no longer in the game.\n"), std::string::npos) << caller.Screen();
        const std::vector<Message> stored = Stored();
        ASSERT_EQ(stored.size(), k.sent ? 1u : 0u);
        if (k.sent) {
            EXPECT_EQ(stored[0].To(), "C");
            EXPECT_FALSE(stored[0].HasRecipient(1));
            EXPECT_TRUE(stored[0].HasRecipient(2));
        }
    }
}

TEST_F(MessageFlowTest, ACopyOfTheReplyGoesToTheOtherRecipients)
{
    ASSERT_TRUE(Send(0, "BC\rQuestion\r/sN"));
    // Y sends a copy to the others the question went to. Bravo, who is answering, is left out, so
    // the list is the author and Charlie: "AC".
    EXPECT_EQ(Read(1, "RY\rAll of you\r/sN"), 1);
    EXPECT_EQ(Stored().at(1).To(), "AC");
}

TEST_F(MessageFlowTest, AnAbandonedReplyOffersTheSameMessageAgain)
{
    ASSERT_TRUE(Send(0, "B\rQuestion\r/sN"));
    // Escape leaves the choice of recipients and brings the question back, where K keeps it. The
    // message is shown twice but counts once.
    EXPECT_EQ(Read(1, "Q\x1b" "K"), 1);
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Quoted Reply"), std::string::npos);
    EXPECT_NE(screen.find("Keep\n"), std::string::npos);
    EXPECT_EQ(Stored().size(), 1u);
    EXPECT_EQ(Read(1, "D"), 1) << "still waiting after the kept second showing";
}

TEST_F(MessageFlowTest, TheHeaderFrameCarriesTheNumber)
{
    ASSERT_TRUE(Send(0, "B\rone\r/sN"));
    ASSERT_TRUE(Send(0, "B\rtwo\r/sN"));
    EXPECT_EQ(Read(1, "KK"), 2);
    // The number follows 69 line characters, 66 here and 3 more in the checks, and 2 close the
    // frame. The numbering runs through one reading session.
    const std::string rule = std::string("\xda") + std::string(66, '\xc4');
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find(rule + std::string(3, '\xc4') + "1" + std::string(2, '\xc4') + "\n"), std::string::npos);
    EXPECT_NE(screen.find(rule + std::string(3, '\xc4') + "2" + std::string(2, '\xc4') + "\n"), std::string::npos);
    EXPECT_LT(screen.find("one"), screen.find("two")) << "in the order they were sent";
}

// Reading the messages for Bravo reads only Bravo's records, the sweep
// that files an answer every record: the answer still finds its message.
TEST_F(MessageFlowTest, AnAnswerFindsItsMessageWhateverWasReadBefore)
{
    // The three messages have 2, 3 and 1 lines, and Charlie's lies between Bravo's two. Counting
    // only the records read for Bravo would give different places than counting them all, so the D
    // could hit the wrong message.
    ASSERT_TRUE(Send(0, "B\rp\rq\r/sN"));
    ASSERT_TRUE(Send(0, "C\ra\rb\rc\r/sN"));
    ASSERT_TRUE(Send(0, "B\rx\r/sN"));
    EXPECT_EQ(Read(1, "KD"), 2);
    EXPECT_EQ(Read(1, "K"), 1) << "only the kept one is left";
    EXPECT_EQ(Stored().size(), 2u);
}

// Two messages alike but for their first line, sent in the same second:
// the answer to each applies to that one.
TEST_F(MessageFlowTest, EachAnswerAppliesToTheMessageItAnswers)
{
    ASSERT_TRUE(Send(0, "B\rone\rsame\r/sN"));
    ASSERT_TRUE(Send(0, "B\rtwo\rsame\r/sN"));
    // Secures the premise: if the clock had moved on, the time of sending would already tell the
    // two apart.
    ASSERT_EQ(Stored().at(0).sent, Stored().at(1).sent);
    EXPECT_EQ(Read(1, "KD"), 2);
    const std::vector<Message> stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LineText(0), "one");
}

// A message from Alpha to Bravo with a quoted line, which Delta's spy
// copies: Bravo sees it in cyan, Delta in magenta.
TEST_F(MessageFlowTest, MessagesAreFramedInCyanOrInMagentaWhenASpyBroughtThem)
{
    Message m = Composed(0, "Alpha", {"\xff" "BQuoted", "Plain"});
    m.SetRecipients(EmpireSet::Of({1}));
    // Adds Delta as a reader without naming it in the header: both readers see "To: B". That
    // difference is what marks the message as brought by a spy.
    m.AddRecipient(3);
    ASSERT_TRUE(AppendObject(kMessageFile, m));
    const std::string rule = "\xda" + std::string(66, '\xc4') + "\xc4\xc4\xc4";
    struct Case {
        int reader;
        std::string shown;
    };
    const Case cases[] = {
        {1, "{3}" + rule + "{11}1{3}\xc4\xc4\n\xb3  {7}From:    {15}Alpha\n{3}\xb3  {7}To:      {15}B\n"
                            "{3}\xb3{9}B>{3}Quoted\n\xb3{7}  Plain\n"
                            "{9}[{11}R{9}]{7}eply, {9}[{11}Q{9}]{7}uoted reply, or {9}[{11}D{9}]{7}elete?  "},
        {3, "    {5}({13}reported by a spy{5}){7}\n{5}" + rule +
                "{13}1{5}\xc4\xc4\n\xb3  {7}From:    {15}Alpha\n{5}\xb3  {7}To:      {15}B\n"
                "{5}\xb3{12}B>{6}Quoted\n{5}\xb3{7}  Plain\n"
                "{9}[{11}R{9}]{7}eply, {9}[{11}Q{9}]{7}uoted reply, or {9}[{11}D{9}]{7}elete?  "},
    };
    for (const Case& c : cases) {
        // K keeps the message each time, so Bravo's reading leaves it for Delta's.
        EXPECT_EQ(Read(c.reader, "K"), 1);
        const std::string shown = test::ColorMarks(caller.Sent());
        EXPECT_NE(shown.find(c.shown), std::string::npos) << c.reader << "\n" << shown;
    }
}

TEST_F(MessageFlowTest, TheSenderIsWhiteForAnEmpireAndTheSysopYellow)
{
    ASSERT_TRUE(Send(-1, "B\rFrom the sysop\r/sN"));
    EXPECT_NE(test::ColorMarks(caller.Sent())
                  .find("You have {11}99{7} lines for the message.  {9}[{11}/S{9}]{7} to save!\n{3}   [---+"),
              std::string::npos);
    // The visitor has sender -1 just like the sysop. The two differ in the name, which decides
    // between the yellow SYSOP with its (sysop) flag and a plain name with (non-player).
    Message visitor = Composed(-1, "Visitor: Joe", {"Hi"});
    visitor.SetRecipients(EmpireSet::Of({1}));
    ASSERT_TRUE(AppendObject(kMessageFile, visitor));
    // Neither author has a slot to answer to, so one key of any kind passes each message.
    EXPECT_EQ(Read(1, "xy"), 2);
    const std::string shown = test::ColorMarks(caller.Sent());
    EXPECT_NE(shown.find("\xb3  {7}From:    {14}SYSOP\n{3}\xb3  {7}To:      {15}B\n{3}\xb3  {7}Flags:   {3}(sysop) \n"),
              std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\xb3  {7}From:    Visitor: Joe\n{3}\xb3  {7}To:      {15}B\n{3}\xb3  {7}Flags:   {3}(non-player) \n"),
              std::string::npos)
        << shown;
}

TEST_F(MessageFlowTest, TheSysopReviewsEveryMessage)
{
    ASSERT_TRUE(Send(0, "B\rkeep me\r/sY"));
    ASSERT_TRUE(Send(1, "C\rdrop me\r/sN"));
    // The x is ignored, K keeps the first message and d deletes the second. The first was sent
    // anonymously, yet the review gives its real sender as A.
    Run("xK" "d", [] { ReviewAllMessages(); });
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("\xb3  Real sender:  A\n\xb3  Date:         " + DateTimeText(Now()) + "\n\xb3  keep me\n"
                          "[D]elete or [K]eep?  Keep\n"),
              std::string::npos)
        << screen;
    EXPECT_NE(screen.find("[D]elete or [K]eep?  Delete\n"), std::string::npos);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LineText(0), "keep me");
}

TEST_F(MessageFlowTest, TheSysopsReviewNumbersFromOneAndNamesNoSenderOfItsOwn)
{
    ASSERT_TRUE(Send(-1, "B\rfrom the sysop\r/sN"));
    Run("K", [] { ReviewAllMessages(); });
    // Date follows Flags directly: with sender -1 there is no line for a real sender. The 69 line
    // characters before the number are the same as in a player's reading.
    EXPECT_NE(caller.Screen().find(std::string("\xda") + std::string(69, '\xc4') + "1\xc4\xc4\n\xb3  From:    SYSOP\n"
                                   "\xb3  To:      B\n\xb3  Flags:   (sysop)\n\xb3  Date:         " +
                                   DateTimeText(Now()) + "\n\xb3  from the sysop\n[D]elete or [K]eep?  Keep\n"),
              std::string::npos)
        << caller.Screen();
}

// K, k and Enter keep a message, D and d delete it; other keys are
// ignored.
TEST_F(MessageFlowTest, TheReviewWaitsForKeepOrDelete)
{
    struct Case {
        const char* keys;
        bool kept;
    };
    // Each script begins with an x that has to be ignored; if it counted as an answer, the second
    // key would be left over.
    const Case cases[] = {{"xK", true}, {"xk", true}, {"x\r", true}, {"xD", false}, {"xd", false}};
    for (const Case& c : cases) {
        ClearMessages();
        ASSERT_TRUE(Send(0, "B\rjudge me\r/sN"));
        Run(c.keys, [] { ReviewAllMessages(); });
        EXPECT_EQ(Stored().size(), c.kept ? 1u : 0u) << c.keys;
        EXPECT_TRUE(caller.Screen().ends_with(c.kept ? "Keep\n" : "Delete\n")) << c.keys;
    }
}

TEST_F(MessageFlowTest, AnEmpireLeavingTakesItsMessagesAlong)
{
    ASSERT_TRUE(Send(0, "B\rfrom alpha\r/sN"));
    ASSERT_TRUE(Send(1, "AC\rto alpha and charlie\r/sN"));
    ASSERT_TRUE(Send(0, "*public from alpha\r/sN\r"));
    // Messages sent by Alpha go entirely, the public one included. The one from Bravo loses Alpha
    // as a recipient and stays, because Charlie still has to read it.
    RemoveEmpireFromMessages(0);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].LineText(0), "to alpha and charlie");
    EXPECT_FALSE(stored[0].HasRecipient(0));
    EXPECT_TRUE(stored[0].HasRecipient(2));
}

TEST_F(MessageFlowTest, OfferingAsksForAnotherAfterASentMessage)
{
    // Y accepts the offer, and the message to B follows. The first N answers the question about
    // anonymity, the second declines another message.
    Run("YB\rhi\r/sNN", [] { OfferToSendMessages(Empires()[0]); });
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Do you wish to send a message?"), std::string::npos);
    EXPECT_NE(screen.find("Do you wish to send another message?"), std::string::npos);
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(MessageFlowTest, WithMessagesOffNothingIsReadOrSent)
{
    // Sent while messages are still on, so there is something waiting that the reader must not be
    // shown.
    ASSERT_TRUE(Send(0, "B\rhi\r/sN"));
    game.Write("RESOURCE.DAT", "Messages 0\n");
    ResetResources();
    EXPECT_EQ(Read(1, ""), 0);
    EXPECT_FALSE(Send(0, ""));
    EXPECT_EQ(caller.Sent(), "");
}

TEST_F(MessageFlowTest, AnswersToAnAnonymousMessageMayIncludeItsAuthor)
{
    ASSERT_TRUE(Send(0, "BC\rWho am I\r/sY"));
    // No copy; the destinations start empty (the author is unknown), C is
    // chosen and the author included.
    EXPECT_EQ(Read(1, "QNC\r\rSomeone\r/sN"), 1);
    auto stored = Stored();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[1].To(), "AC");
    // A dash takes the place of the author's letter, so the quotation does not give the author
    // away.
    EXPECT_EQ(stored[1].LineText(0), std::string("\xff") + "-Who am I");
    EXPECT_FALSE(stored[1].IsAnonymous());

    // The author added is the sender, and only the sender.
    ClearMessages();
    // Here the author is Bravo in slot 1 and the answer comes from Charlie, so "BD" shows that the
    // slot added is taken from the message rather than fixed at the first one.
    ASSERT_TRUE(Send(1, "CD\rAnd now\r/sY"));
    EXPECT_EQ(Read(2, "RND\r\rNobody\r/sN"), 1);
    EXPECT_EQ(Stored().at(1).To(), "BD");
}

TEST_F(MessageFlowTest, AMessageForOneEmpireIsComposedForTheCallerToFile)
{
    // The caller owns the composed message, and nothing is filed on the way, as the empty file at
    // the end shows. Saving without a single line gives null instead of an empty message.
    std::unique_ptr<Message> message;
    // The recipient comes in as slot 2, so the keys start with the text and no choice of empires
    // is made.
    Run("Deal?\r/sN", [&] { message = ComposeMessageTo(Empires()[0], 2); });
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->To(), "C");
    EXPECT_TRUE(message->PendingFor(2));
    EXPECT_EQ(message->From(), "Alpha");
    EXPECT_EQ(message->LineText(0), "Deal?");
    Run("/s", [&] { message = ComposeMessageTo(Empires()[0], 2); });
    EXPECT_EQ(message, nullptr);
    EXPECT_TRUE(Stored().empty());
}

TEST_F(MessageFlowTest, VisitorsSeeThePublicMessages)
{
    ASSERT_TRUE(Send(-1, "*Welcome\r/sN\r"));
    {
        Message visitor = Composed(-1, "Visitor: Joe", {"Hi all"}, 100);
        visitor.MakePublic();
        ASSERT_TRUE(AppendObject(kMessageFile, visitor));
    }
    ASSERT_TRUE(Send(0, "B\rprivate\r/sN"));
    // One key passes each of the two public messages. The private one is skipped without taking a
    // number, so the second shown is number 2, and all three remain in the file.
    Run("xy", [] { ListPublicMessages(); });
    const std::string screen = caller.Screen();
    EXPECT_NE(screen.find("Welcome"), std::string::npos);
    EXPECT_NE(screen.find("From:    Visitor: Joe\n\xb3  To:      All\n\xb3  Flags:   (public) (non-player)\n"),
              std::string::npos)
        << screen;
    EXPECT_EQ(screen.find("private"), std::string::npos);
    EXPECT_NE(screen.find(std::string(69, '\xc4') + "1\xc4\xc4\n"), std::string::npos) << "numbered from 1";
    EXPECT_NE(screen.find(std::string(69, '\xc4') + "2\xc4\xc4\n"), std::string::npos);
    EXPECT_EQ(Stored().size(), 3u);
}

} // namespace
} // namespace qel
