/*
 * Keeps a message's text and recipient list, and packs them into a fixed 133-byte part followed by
 * one 80-byte slot for each line in use. The public flag reverses what the recipient list means,
 * and PendingFor, MarkRead and Audience all depend on that, so they must change together. Once a
 * private message has no recipients left, or a message is past its expiry, IsObsolete reports it.
 */
#include "messages/message.h"

#include <algorithm>

#include "storage/record_bytes.h"

namespace qel {

namespace {

namespace Layout {
// The offsets are packed without padding: 25 recipients of two bytes run from 78 up to 128, and
// the line count sits at the odd offset 131. Stored files depend on them.
constexpr std::size_t kReserved0 = 0;
constexpr std::size_t kReserved2 = 2;
constexpr std::size_t kSender = 4;
constexpr std::size_t kSent = 6;
constexpr std::size_t kExpires = 10;
constexpr std::size_t kFrom = 14;
constexpr std::size_t kTo = 46;
constexpr std::size_t kRecipients = 78;
constexpr std::size_t kCount = 128;
constexpr std::size_t kFlags = 130;
constexpr std::size_t kLineCount = 131;
constexpr std::size_t kLines = 133;
} // namespace Layout
static_assert(Layout::kLines == Message::kFixedSize);

constexpr int kSlots = 25;

} // namespace

Message::Message()
{
    // Slot 0 is a real empire, so unused entries hold -1 rather than zero.
    recipients.fill(-1);
    for (Line& line : lines) {
        line.fill(' ');
        line.back() = '\0';
    }
}

std::int32_t Message::DataSize() const
{
    // Three lines take 133 + 3 * 80 = 373 bytes. EncodeData clamps the count the same way, so the
    // size and the bytes written agree.
    return kFixedSize + static_cast<std::int32_t>(kLineSlot) * std::clamp<std::int16_t>(lineCount, 0, kMaxLines);
}

std::int32_t Message::DataCapacity() const { return kFixedSize + static_cast<std::int32_t>(kLineSlot) * kMaxLines; }

std::int16_t Message::IsObsolete() const
{
    // An empty list is normal for a public message nobody has read, so only expiry ends that one.
    // A message expiring this very second is still kept.
    return (!IsPublic() && recipientCount == 0) || expires < Now() ? 1 : 0;
}

void Message::RemoveEmpire(std::int16_t empire)
{
    RemoveRecipient(empire);
    if (empire == sender) {
        // Clearing the list and the public flag together makes IsObsolete true at once.
        ClearRecipients();
        SetFlag(kPublic, false);
    }
}

void Message::EncodeData(std::span<std::uint8_t> out) const
{
    std::uint8_t* bytes = out.data();
    PutI16(bytes, Layout::kReserved0, -1);
    PutI16(bytes, Layout::kReserved2, -1);
    PutI16(bytes, Layout::kSender, sender);
    PutI32(bytes, Layout::kSent, sent);
    PutI32(bytes, Layout::kExpires, expires);
    PutText(bytes, Layout::kFrom, from);
    PutText(bytes, Layout::kTo, to);
    for (std::size_t i = 0; i < recipients.size(); ++i)
        PutI16(bytes, Layout::kRecipients + 2 * i, recipients[i]);
    PutI16(bytes, Layout::kCount, recipientCount);
    PutU8(bytes, Layout::kFlags, flags);
    const std::int16_t count = std::clamp<std::int16_t>(lineCount, 0, kMaxLines);
    PutI16(bytes, Layout::kLineCount, count);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        for (std::size_t c = 0; c < kLineSlot; ++c)
            bytes[Layout::kLines + i * kLineSlot + c] = static_cast<std::uint8_t>(lines[i][c]);
}

void Message::DecodeData(std::span<const std::uint8_t> in)
{
    const std::uint8_t* bytes = in.data();
    sender = GetI16(bytes, Layout::kSender);
    sent = GetI32(bytes, Layout::kSent);
    expires = GetI32(bytes, Layout::kExpires);
    GetText(bytes, Layout::kFrom, from);
    GetText(bytes, Layout::kTo, to);
    from.back() = '\0';
    to.back() = '\0';
    for (std::size_t i = 0; i < recipients.size(); ++i)
        recipients[i] = GetI16(bytes, Layout::kRecipients + 2 * i);
    // Counts from the file are clamped because HasRecipient and the line loops index the arrays by
    // them.
    recipientCount = std::clamp<std::int16_t>(GetI16(bytes, Layout::kCount), 0, kMaxRecipients);
    flags = GetU8(bytes, Layout::kFlags);
    lineCount = std::clamp<std::int16_t>(GetI16(bytes, Layout::kLineCount), 0, kMaxLines);
    // Slots past the count keep whatever the object held before, so readers must stop at
    // lineCount.
    for (std::size_t i = 0; i < static_cast<std::size_t>(lineCount); ++i) {
        for (std::size_t c = 0; c < kLineSlot; ++c)
            lines[i][c] = static_cast<char>(bytes[Layout::kLines + i * kLineSlot + c]);
        lines[i].back() = '\0';
    }
}

void Message::SetFlag(std::uint8_t flag, bool on)
{
    flags = static_cast<std::uint8_t>(on ? flags | flag : flags & ~flag);
}

bool Message::HasRecipient(int slot) const
{
    return std::find(recipients.begin(), recipients.begin() + recipientCount, slot) !=
           recipients.begin() + recipientCount;
}

void Message::AddRecipient(int slot)
{
    if (slot < 0 || slot >= kSlots || HasRecipient(slot) || recipientCount >= kMaxRecipients)
        return;
    recipients[static_cast<std::size_t>(recipientCount++)] = static_cast<std::int16_t>(slot);
}

void Message::RemoveRecipient(int slot)
{
    for (int i = 0; i < recipientCount;) {
        if (recipients[static_cast<std::size_t>(i)] != slot) {
            ++i;
            continue;
        }
        // The last entry fills the gap, so order is not kept, and i stays put to test the entry
        // moved in. Removing 5 from 2, 5, 7 leaves 2, 7.
        --recipientCount;
        recipients[static_cast<std::size_t>(i)] = recipients[static_cast<std::size_t>(recipientCount)];
        recipients[static_cast<std::size_t>(recipientCount)] = -1;
    }
}

void Message::SetRecipients(EmpireSet set)
{
    ClearRecipients();
    std::string letters;
    for (int slot = 0; slot < kSlots; ++slot) {
        if (set.Has(slot)) {
            AddRecipient(slot);
            letters += static_cast<char>('A' + slot);
        }
    }
    // Slots 0 and 2 give "AC". RemoveRecipient leaves this text alone, so AddressedTo still works
    // after the list has shrunk.
    SetTo(letters);
}

void Message::MakePublic()
{
    ClearRecipients();
    SetFlag(kPublic, true);
    SetTo("All");
}

EmpireSet Message::AddressedSet() const
{
    EmpireSet set;
    // The text "All" would otherwise be taken for slot letters.
    if (IsPublic())
        return set;
    for (char c : To())
        set.Add(LetterSlot(c));
    return set;
}

std::uint32_t Message::Audience() const
{
    // Bits outside kAllSlots are set in both cases. With slots 0 and 2 listed, a private message
    // adds just those two, a public one every other slot.
    const std::uint32_t listed =
        SlotBits(std::span(recipients.data(), static_cast<std::size_t>(recipientCount))) & kAllSlots;
    return ~kAllSlots | (IsPublic() ? ~listed & kAllSlots : listed);
}

// True for a private message that lists the slot and for a public one that does not.
bool Message::PendingFor(int slot) const { return IsPublic() != HasRecipient(slot); }

bool Message::AddressedTo(int slot) const
{
    return IsPublic() || To().find(static_cast<char>('A' + slot)) != std::string_view::npos;
}

void Message::MarkRead(int slot)
{
    if (IsPublic())
        AddRecipient(slot);
    else
        RemoveRecipient(slot);
}

std::string_view Message::From() const { return FieldText(from); }
std::string_view Message::To() const { return FieldText(to); }
void Message::SetFrom(std::string_view text) { SetFieldText(from, text); }
void Message::SetTo(std::string_view text) { SetFieldText(to, text); }

std::string_view Message::LineText(int index) const
{
    return FieldText(lines[static_cast<std::size_t>(index)]);
}

void Message::SetLine(int index, std::string_view text)
{
    SetFieldText(lines[static_cast<std::size_t>(index)], text);
}

std::shared_ptr<StoredObject> SharedMessage()
{
    // Whoever needs a message beyond the next read must copy it, since that read reuses this
    // object.
    static const std::shared_ptr<Message> message = std::make_shared<Message>();
    return message;
}

} // namespace qel
