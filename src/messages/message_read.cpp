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

// One message pending for the empire, shown and answered. False when a
// reply was abandoned, so that the message is offered again.
bool HandleMessage(StreamFile& sweep, Message& m, int n, const Empire& e)
{
    UserStream& out = Caller();
    const int slot = e.empireNumber;
    const bool spied = !m.AddressedTo(slot);
    if (spied)
        out << "    " << ColorPair(5) << "(" << ColorPair(13) << "reported by a spy" << ColorPair(5) << ")"
            << NormalColor << "\n";
    ShowMessage(out, m, n, spied ? kSpyColors : kPlainColors);
    if (m.sender < 0) {
        Pause();
        m.MarkRead(slot);
        if (!m.IsObsolete())
            sweep.Write(m);
        return true;
    }
    const int answer = AskWhatToDo();
    if (answer != 'K')
        m.MarkRead(slot);
    if (!m.IsObsolete())
        sweep.Write(m);
    if (answer != 'R' && answer != 'Q')
        return true;
    auto reply = std::make_unique<Message>();
    if (!ComposeReply(m, e, answer == 'Q', *reply))
        return false;
    sweep.Write(*reply);
    return true;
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
    RegisterMessageClasses();
    const int slot = empire.empireNumber;
    int shown = 0;
    StreamFile sweep;
    sweep.Open(kMessageFile);
    for (;;) {
        const StreamFile::Position before = sweep.Tell();
        auto object = sweep.ReadNext();
        if (!object)
            break;
        auto* message = dynamic_cast<Message*>(object.get());
        if (message == nullptr || !message->PendingFor(slot)) {
            if (!object->IsObsolete())
                sweep.Write(*object);
            continue;
        }
        if (HandleMessage(sweep, *message, ++shown, empire))
            continue;
        // The abandoned reply leaves the message to be offered again; with
        // no keys to come it would be offered for ever, so it stays read.
        if (!Keys().Disabled() && sweep.MoveBack(before))
            --shown;
    }
    (void)sweep.Close();
    return shown;
}

void ListPublicMessages()
{
    if (!MessagesEnabled())
        return;
    int shown = 0;
    SweepMessages([&](StreamFile& sweep, Message& m) {
        if (m.IsPublic()) {
            ShowMessage(Caller(), m, ++shown, kPlainColors);
            Pause();
        }
        if (!m.IsObsolete())
            sweep.Write(m);
    });
}

void ReviewAllMessages()
{
    int shown = 0;
    SweepMessages([&](StreamFile& sweep, Message& m) {
        UserStream& out = Caller();
        WriteHeader(out, m, ++shown, kPlainColors);
        if (m.sender >= 0)
            BarLine(out, kPlainColors.frame, "Real sender:  ") << static_cast<char>('A' + m.sender) << "\n";
        BarLine(out, kPlainColors.frame, "Date:         ") << DateTimeText(m.sent) << "\n";
        ListMessageLines(out, m, kPlainColors.listing);
        if (ReviewKeeps() && !m.IsObsolete())
            sweep.Write(m);
    });
}

} // namespace qel
