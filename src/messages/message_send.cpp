/*
 * Takes a message from choosing its readers to filing it, and clears the message file again.
 * SendMessage passes one Message through the choice of recipients, a snapshot of them, the editor,
 * a second look at the snapshot and the spy copies; a cancelled choice, an empty text or nobody
 * left ends it with nothing filed. ComposeMessageTo shares the composing step but hands its
 * message back unfiled. The functions at the end sweep the message file, where a record stays only
 * if it is written back.
 */
#include <vector>

#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire_table.h"
#include "empire/target_seen.h"
#include "messages/message_compose.h"
#include "messages/messages.h"
#include "screens/empire_chooser.h"
#include "screens/score_table.h"
#include "storage/stream_file.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr ColorPair kLightCyan{11, kKeepBackground};
constexpr ColorPair kLightBlue{9, kKeepBackground};
constexpr ColorPair kRulerColor{3, kKeepBackground};
constexpr int kMaxPublicDays = 30;
constexpr int kDefaultPublicDays = 7;
constexpr std::size_t kMaxNameLength = 31;

int AskPublicDays()
{
    Caller() << "How many days would you like to leave this public message up? [1-30] ";
    Keys().SetDefaultNumber(kDefaultPublicDays);
    // The lower bound is applied after reading: an answer of 0 becomes 1, so a public message
    // stays up for at least a day.
    const std::int64_t days = Keys().ReadNumber(kMaxPublicDays);
    return days < 1 ? 1 : static_cast<int>(days);
}

// A spy at the sender's side sends copies of messages that would not
// reach the spy's empire anyway.
void AddSpyCopies(Message& message, int sender)
{
    // A sender such as kSysopSender (-1) has no empire record, so it has no counters to look at
    // and must not index the array.
    if (sender < 0 || sender >= kEmpireSlots)
        return;
    Empire& from = Empires()[static_cast<std::size_t>(sender)];
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        std::uint8_t& copies = from.messageCopies[static_cast<std::size_t>(slot)];
        // Each added slot uses up one of the sender's copies for it. With a counter of 2, two
        // messages not already pending there are copied and the third is not.
        if (slot == sender || copies == 0 || message.PendingFor(slot))
            continue;
        message.AddRecipient(slot);
        --copies;
    }
}

// The empires a private message is addressed to, as they are now.
std::vector<TargetSeen> SeenRecipients(const Message& message)
{
    std::vector<TargetSeen> seen;
    if (message.IsPublic())
        return seen;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (message.HasRecipient(slot))
            seen.push_back(SeenIn(Empires()[static_cast<std::size_t>(slot)]));
    return seen;
}

// The recipients chosen before the editor, looked at again after it: those
// who left the game meanwhile are dropped, each with a line. False when a
// private message has nobody left to go to.
bool KeepRecipientsStillThere(Message& message, const std::vector<TargetSeen>& seen)
{
    if (message.IsPublic())
        return true;
    EmpireSet still;
    for (const TargetSeen& recipient : seen)
        if (StillThereOrSay(Empires(), recipient, Caller()) != nullptr)
            still.Add(recipient.slot);
    // Recipients are rewritten only when someone was dropped: with 2 and 5 addressed and 5 gone,
    // the set becomes just 2.
    if (still.Word() != message.AddressedSet().Word())
        message.SetRecipients(still);
    return !still.Empty();
}

void WritePublicMark()
{
    Caller() << InputColor << "(Public Message)" << NormalColor << "\n";
}

} // namespace

bool MessagesEnabled() { return Resource(Setting::Messages).AsBool(); }

EmpireSet EmpiresInGame()
{
    EmpireSet set;
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (Empires()[static_cast<std::size_t>(slot)].InUse())
            set.Add(slot);
    return set;
}

RecipientChoice ChooseRecipients(Message& message, EmpireSet start, std::string_view prompt)
{
    // The chooser works on a copy, so a cancelled or empty choice leaves the message as it was.
    EmpireSet chosen = start;
    const int result = ChooseEmpires(EmpiresInGame(), chosen, "*", [](EmpireSet allowed) { ScoreTable(allowed); },
                                     prompt);
    if (result == '*') {
        WritePublicMark();
        message.MakePublic();
        return RecipientChoice::Public;
    }
    if (result != kChooseConfirmed || chosen.Empty())
        return RecipientChoice::None;
    message.SetFlag(Message::kPublic, false);
    message.SetRecipients(chosen);
    return RecipientChoice::Private;
}

bool Compose(Message& message, std::string_view senderName, char quote)
{
    UserStream& out = Caller();
    out << NormalColor << "You have " << kLightCyan << 99 << NormalColor << " lines for the message.  "
        << kLightBlue << "[" << kLightCyan << "/S" << kLightBlue << "]" << NormalColor << " to save!\n";
    EditMessage(message, quote, kRulerColor);
    // Checked before the questions below, so an empty text ends here without asking anything.
    if (message.lineCount == 0)
        return false;
    const bool anonymous = Resource(Setting::MessagesAnonymous).AsBool() && AskYesNo("Anonymous", Enter::MeansNo);
    message.SetFlag(Message::kAnonymous, anonymous);
    // Anonymity changes only the name shown; the sender slot set by the calling function stays in
    // the message.
    message.SetFrom(anonymous ? std::string_view("<Anonymous>") : senderName.substr(0, kMaxNameLength));
    message.sent = Now();
    message.expires = message.sent + Message::kLifetime;
    // Replaces the standard lifetime: 7 days give 7 * 86,400 = 604,800 seconds after the moment of
    // sending.
    if (message.IsPublic())
        message.expires = message.sent + AskPublicDays() * 86'400;
    return true;
}

bool SendMessage(int sender, std::string_view senderName)
{
    if (!MessagesEnabled())
        return false;
    RegisterMessageClasses();
    auto message = std::make_unique<Message>();
    message->sender = static_cast<std::int16_t>(sender);
    if (ChooseRecipients(*message, EmpireSet(), kNewMessagePrompt) == RecipientChoice::None)
        return false;
    // Taken before the editor opens, because the empires can change while the text is being
    // written.
    const std::vector<TargetSeen> seen = SeenRecipients(*message);
    if (!Compose(*message, senderName, 0) || !KeepRecipientsStillThere(*message, seen))
        return false;
    // Comes after the recheck, so copies are not used up on a message that is dropped, and the
    // recheck compares only the recipients that were chosen.
    AddSpyCopies(*message, sender);
    return AppendObject(kMessageFile, *message);
}

void OfferToSendMessages(const Empire& empire)
{
    if (!MessagesEnabled())
        return;
    bool sentOne = false;
    // Once one message was sent the flag stays true, even if a later attempt is cancelled, so the
    // question keeps saying "another".
    while (AskYesNo(sentOne ? "Do you wish to send another message" : "Do you wish to send a message",
                    Enter::MeansNo))
        sentOne = SendMessage(empire.empireNumber, empire.Name()) || sentOne;
}

std::unique_ptr<Message> ComposeMessageTo(const Empire& sender, int recipient)
{
    auto message = std::make_unique<Message>();
    message->sender = sender.empireNumber;
    message->SetRecipients(EmpireSet::Of({recipient}));
    if (!Compose(*message, sender.Name(), 0))
        return nullptr;
    return message;
}

void ClearMessages()
{
    StreamFile sweep;
    // Closing the sweep without writing anything back is what empties the file.
    sweep.Open(kMessageFile);
    (void)sweep.Close();
}

void RemoveEmpireFromMessages(int slot)
{
    RegisterMessageClasses();
    StreamFile sweep;
    sweep.Open(kMessageFile);
    while (auto object = sweep.ReadNext()) {
        // The empire is removed first, so that the obsolete test already sees the message without
        // it.
        object->RemoveEmpire(static_cast<std::int16_t>(slot));
        if (!object->IsObsolete())
            sweep.Write(*object);
    }
    (void)sweep.Close();
}

} // namespace qel
