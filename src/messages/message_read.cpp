#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "empire/empire_table.h"
#include "messages/message_compose.h"
#include "messages/messages.h"
#include "storage/stream_file.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr char kCorner = static_cast<char>(218);
constexpr char kBar = static_cast<char>(179);
constexpr int kHeaderRule = 66;
constexpr ColorPair kWhite{15, kKeepBackground};
constexpr ColorPair kYellow{14, kKeepBackground};
constexpr ColorPair kLightCyan{11, kKeepBackground};
constexpr ColorPair kLightBlue{9, kKeepBackground};

struct MessageColors {
    ColorPair frame;
    ColorPair number;
    ListingColors listing;
};
constexpr MessageColors kPlainColors{ColorPair(3), ColorPair(11), {ColorPair(3), ColorPair(9), ColorPair(3)}};
constexpr MessageColors kSpyColors{ColorPair(5), ColorPair(13), {ColorPair(5), ColorPair(12), ColorPair(6)}};

OutputStream& BarLine(OutputStream& out, ColorPair frame, std::string_view label)
{
    return out << frame << kBar << "  " << NormalColor << label;
}

void WriteNumberInRule(OutputStream& out, const MessageColors& colors, int n)
{
    const std::string digits = n == 0 ? std::string() : std::to_string(n);
    const std::size_t pad = digits.size() < 4 ? 4 - digits.size() : 0;
    out << colors.frame << std::string(pad, kHorizontalLine) << colors.number << digits << colors.frame
        << kHorizontalLine << kHorizontalLine << "\n";
}

void WriteHeader(OutputStream& out, const Message& m, int n, const MessageColors& colors)
{
    out << colors.frame << kCorner << std::string(kHeaderRule, kHorizontalLine);
    WriteNumberInRule(out, colors, n);
    BarLine(out, colors.frame, "From:    ");
    if (m.sender >= 0)
        out << kWhite << m.From();
    else if (!m.From().empty())
        out << NormalColor << m.From();
    else
        out << kYellow << "SYSOP";
    out << "\n";
    BarLine(out, colors.frame, "To:      ") << kWhite << m.To() << "\n";
    if (!m.IsAnonymous() && !m.IsPublic() && m.sender >= 0)
        return;
    BarLine(out, colors.frame, "Flags:   ") << colors.frame;
    if (m.IsAnonymous())
        out << "(anonymous) ";
    if (m.IsPublic())
        out << "(public) ";
    if (m.sender < 0)
        out << (m.From().empty() ? "(sysop) " : "(non-player) ");
    out << "\n";
}

void ShowMessage(OutputStream& out, const Message& m, int n, const MessageColors& colors)
{
    WriteHeader(out, m, n, colors);
    ListMessageLines(out, m, colors.listing);
}

OutputStream& HotKey(OutputStream& out, char letter, std::string_view rest)
{
    return out << kLightBlue << "[" << kLightCyan << letter << kLightBlue << "]" << NormalColor << rest;
}

int AskWhatToDo()
{
    UserStream& out = Caller();
    HotKey(out, 'R', "eply, ");
    HotKey(out, 'Q', "uoted reply, or ");
    HotKey(out, 'D', "elete?  ") << InputColor;
    const int key = ChooseKey("KRDQ");
    switch (key) {
    case 'R': out << "Reply"; break;
    case 'Q': out << "Quoted Reply"; break;
    case 'D': out << "Delete"; break;
    default: out << "Keep"; break;
    }
    out << NormalColor << "\n";
    return key;
}

// The reply to `m` from empire `e`, composed into `reply`; false when the
// ruler abandoned it.
bool ComposeReply(const Message& m, const Empire& e, bool quoted, Message& reply)
{
    const int slot = e.empireNumber;
    const int author = m.IsAnonymous() ? -1 : m.sender;
    reply = m;
    reply.SetFlag(Message::kAnonymous, false);
    bool publicReply = false;
    bool copy = false;
    if (m.IsPublic())
        publicReply = AskYesNo("Publicly post your reply", Enter::MeansNo);
    else if (m.To() != std::string_view(std::string(1, e.Letter())))
        copy = AskYesNo("Send a copy to all original recipients", Enter::MeansNo);
    EmpireSet destinations;
    destinations.Add(author);
    if (copy) {
        const EmpireSet addressed = m.AddressedSet();
        destinations = EmpireSet(destinations.Word() | addressed.Word());
        if (addressed.Count() != 1)
            destinations.Remove(slot);
    }
    if (publicReply) {
        reply.MakePublic();
    } else {
        const RecipientChoice choice = ChooseRecipients(reply, destinations, kReplyPrompt);
        if (choice == RecipientChoice::None)
            return false;
        if (choice == RecipientChoice::Private && m.IsAnonymous() &&
            AskYesNo("Include the original (anonymous) author", Enter::MeansYes)) {
            EmpireSet chosen = EmpireSet(0);
            for (int i = 0; i < reply.recipientCount; ++i)
                chosen.Add(reply.recipients[static_cast<std::size_t>(i)]);
            chosen.Add(m.sender);
            reply.SetRecipients(chosen);
        }
    }
    reply.sender = static_cast<std::int16_t>(slot);
    const char quote = !quoted ? '\0' : author >= 0 ? static_cast<char>('A' + author) : '-';
    return Compose(reply, e.Name(), quote);
}

template <typename Action>
void SweepMessages(Action action)
{
    RegisterMessageClasses();
    StreamFile sweep;
    sweep.Open(kMessageFile);
    while (auto object = sweep.ReadNext()) {
        if (auto* message = dynamic_cast<Message*>(object.get()))
            action(sweep, *message);
        else if (!object->IsObsolete())
            sweep.Write(*object);
    }
    (void)sweep.Close();
}

// What became of one pending message once the ruler answered.
struct Answer {
    bool markRead = false;
    bool abandoned = false;  // a reply given up: the message is offered again
    std::unique_ptr<Message> reply;
};

// One message pending for the empire, shown and answered; no file is
// open meanwhile, so that other nodes may write messages while the ruler
// thinks.
Answer HandleMessage(const Message& m, int n, const Empire& e)
{
    UserStream& out = Caller();
    const int slot = e.empireNumber;
    const bool spied = !m.AddressedTo(slot);
    if (spied)
        out << "    " << ColorPair(5) << "(" << ColorPair(13) << "reported by a spy" << ColorPair(5) << ")"
            << NormalColor << "\n";
    ShowMessage(out, m, n, spied ? kSpyColors : kPlainColors);
    Answer answer;
    if (m.sender < 0) {
        Pause();
        answer.markRead = true;
        return answer;
    }
    const int key = AskWhatToDo();
    answer.markRead = key != 'K';
    if (key != 'R' && key != 'Q')
        return answer;
    answer.reply = std::make_unique<Message>();
    if (!ComposeReply(m, e, key == 'Q', *answer.reply)) {
        answer.reply.reset();
        answer.abandoned = true;
    }
    return answer;
}

// What tells one message from another whatever its readers: who sent it,
// when, and what it says.
std::string MessageIdentity(const Message& m)
{
    std::string key = std::to_string(m.sent) + '\n' + std::to_string(m.sender) + '\n' + std::string(m.From()) +
                      '\n' + std::string(m.To()) + '\n';
    for (int i = 0; i < m.lineCount; ++i)
        key += std::string(m.LineText(i)) + '\n';
    return key;
}

// The first message pending for `slot` that `done` does not hold yet, as
// it stands in the file now; the file is only read, and only the records
// its index names for the slot.
std::optional<Message> NextPending(int slot, const std::vector<std::string>& done)
{
    RegisterMessageClasses();
    std::map<std::string, int> passed;
    std::optional<Message> found;
    (void)ReadObjectsFor(kMessageFile, slot, [&](const StoredObject& object) {
        const auto* message = dynamic_cast<const Message*>(&object);
        if (found || message == nullptr || !message->PendingFor(slot))
            return;
        const std::string key = MessageIdentity(*message);
        if (passed[key]++ < static_cast<int>(std::count(done.begin(), done.end(), key)))
            return;
        found = *message;
    });
    return found;
}

// Applies an answer in one short sweep: the message (as it stands now,
// with what other readers did to it meanwhile) is marked read and its
// reply filed right after it. A reply to a message that left the file
// meanwhile (the sysop's review dropped it) goes at the end.
void FileAnswer(const Message& answered, int slot, const Answer& answer)
{
    const std::string key = MessageIdentity(answered);
    bool applied = false;
    SweepMessages([&](StreamFile& sweep, Message& m) {
        const bool match = !applied && m.PendingFor(slot) && MessageIdentity(m) == key;
        if (match && answer.markRead)
            m.MarkRead(slot);
        if (!m.IsObsolete())
            sweep.Write(m);
        if (match && answer.reply)
            sweep.Write(*answer.reply);
        applied = applied || match;
    });
    if (!applied && answer.reply)
        (void)AppendObject(kMessageFile, *answer.reply);
}

// Copies of every message stored now; the file is only read.
std::vector<Message> StoredMessages()
{
    RegisterMessageClasses();
    std::vector<Message> messages;
    StreamReader in;
    if (!in.Open(kMessageFile))
        return messages;
    while (auto object = in.ReadNext())
        if (const auto* message = dynamic_cast<const Message*>(object.get()))
            messages.push_back(*message);
    return messages;
}

// A sweep that drops one stored message for each identity of `gone`, and
// every message that has expired.
void DropMessages(std::vector<std::string> gone)
{
    SweepMessages([&](StreamFile& sweep, Message& m) {
        if (auto at = std::find(gone.begin(), gone.end(), MessageIdentity(m)); at != gone.end()) {
            gone.erase(at);
            return;
        }
        if (!m.IsObsolete())
            sweep.Write(m);
    });
}

bool ReviewKeeps()
{
    UserStream& out = Caller();
    HotKey(out, 'D', "elete or ");
    HotKey(out, 'K', "eep?  ");
    for (;;) {
        const int key = Keys().GetKey();
        const bool gone = key == 0 && Keys().Disabled();
        if (gone || key == 'K' || key == 'k' || key == kEnterKey || key == 'D' || key == 'd') {
            const bool keep = key != 'D' && key != 'd';
            out << (keep ? "Keep" : "Delete") << NormalColor << "\n";
            return keep;
        }
    }
}

} // namespace

int ReadMessages(const Empire& empire)
{
    if (!MessagesEnabled())
        return 0;
    const int slot = empire.empireNumber;
    // In a game shared by several nodes the empire can go while its ruler
    // answers (another node's maintenance removes it, a newcomer takes the
    // slot): from then on nothing is read or filed for it.
    const int ruler = empire.playerNumber;
    int shown = 0;
    std::vector<std::string> done;
    while (std::optional<Message> message = RuledBy(empire, ruler) ? NextPending(slot, done) : std::nullopt) {
        Answer answer = HandleMessage(*message, ++shown, empire);
        if (!RuledBy(empire, ruler))
            break;
        // The abandoned reply leaves the message to be offered again; with
        // no keys to come it would be offered for ever, so it stays read.
        if (answer.abandoned && !Keys().Disabled()) {
            --shown;
            continue;
        }
        FileAnswer(*message, slot, answer);
        done.push_back(MessageIdentity(*message));
        if (answer.reply)
            done.push_back(MessageIdentity(*answer.reply));
    }
    // With nothing answered nothing changes: the file is left alone, and
    // what has expired goes at the next sweep that changes the file or at
    // the daily maintenance.
    return shown;
}

void DropObsoleteMessages() { DropMessages({}); }

void ListPublicMessages()
{
    if (!MessagesEnabled())
        return;
    // Shown with no file open (each pauses for the caller); the sweep after
    // drops what has expired, as the listing always did.
    int shown = 0;
    for (const Message& m : StoredMessages())
        if (m.IsPublic()) {
            ShowMessage(Caller(), m, ++shown, kPlainColors);
            Pause();
        }
    DropMessages({});
}

void ReviewAllMessages()
{
    // Every message is shown and judged with no file open; those the sysop
    // deletes go in one short sweep at the end, which leaves alone what
    // other nodes wrote meanwhile.
    int shown = 0;
    std::vector<std::string> deleted;
    for (const Message& m : StoredMessages()) {
        UserStream& out = Caller();
        WriteHeader(out, m, ++shown, kPlainColors);
        if (m.sender >= 0)
            BarLine(out, kPlainColors.frame, "Real sender:  ") << static_cast<char>('A' + m.sender) << "\n";
        BarLine(out, kPlainColors.frame, "Date:         ") << DateTimeText(m.sent) << "\n";
        ListMessageLines(out, m, kPlainColors.listing);
        if (!ReviewKeeps())
            deleted.push_back(MessageIdentity(m));
    }
    DropMessages(deleted);
}

} // namespace qel
