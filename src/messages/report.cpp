/*
 * Holds one report in memory and converts it to and from a stored record. Decoding forces the two
 * counts into range, and the methods that change recipients or text rely on those counts staying
 * there. Only the first `recipientCount` entries of the recipient array are meaningful. Asking
 * whether a report is obsolete may also shorten that list, so the answer and the recipients can
 * change together.
 */
#include "messages/report.h"

#include <algorithm>

#include "empire/empire_table.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/record_bytes.h"
#include "storage/type_registry.h"

namespace qel {

namespace {

namespace Layout {
// Byte offsets in the record. The 25 recipients take two bytes each, so they fill bytes 10 to 59
// and the text length follows at 60. A text of 5 characters occupies bytes 62 to 66 with its zero
// at 67, which makes 68 bytes in all.
constexpr std::size_t kCreated = 0;
constexpr std::size_t kExpires = 4;
constexpr std::size_t kCount = 8;
constexpr std::size_t kRecipients = 10;
constexpr std::size_t kTextLength = 60;
constexpr std::size_t kText = 62;
} // namespace Layout
static_assert(Layout::kText + 1 == Report::kFixedSize);

// A recipient whose empire has left the game can no longer read anything.
void DropEmptySlots(Report& report)
{
    for (int slot = 0; slot < kEmpireSlots; ++slot)
        if (!Empires()[static_cast<std::size_t>(slot)].InUse())
            report.RemoveRecipient(slot);
}

} // namespace

Report::Report() { Clear(); }

void Report::Clear()
{
    created = Now();
    expires = created + kLifetime;
    recipientCount = 0;
    recipients.fill(-1);
    textLength = 0;
    text.fill('\0');
}

// Empire slots are consulted only while the galaxy is open; otherwise the stored recipients count
// as they are. A report whose expiry equals the current second is still kept.
std::int16_t Report::IsObsolete() const
{
    // Forgetting departed empires changes nothing a reader could still see,
    // so the check may tidy the recipients of the object it judges.
    Report& self = const_cast<Report&>(*this);
    if (IsGalaxyOpen())
        DropEmptySlots(self);
    return recipientCount == 0 || expires < Now() ? 1 : 0;
}

void Report::EncodeData(std::span<std::uint8_t> out) const
{
    std::uint8_t* bytes = out.data();
    PutI32(bytes, Layout::kCreated, created);
    PutI32(bytes, Layout::kExpires, expires);
    PutI16(bytes, Layout::kCount, recipientCount);
    for (std::size_t i = 0; i < recipients.size(); ++i)
        PutI16(bytes, Layout::kRecipients + 2 * i, recipients[i]);
    PutU16(bytes, Layout::kTextLength, textLength);
    for (std::size_t i = 0; i < textLength; ++i)
        bytes[Layout::kText + i] = static_cast<std::uint8_t>(text[i]);
    bytes[Layout::kText + textLength] = 0;
}

void Report::DecodeData(std::span<const std::uint8_t> in)
{
    const std::uint8_t* bytes = in.data();
    created = GetI32(bytes, Layout::kCreated);
    expires = GetI32(bytes, Layout::kExpires);
    // A damaged count is forced into 0 to 25 here, because the searches and removals use it as an
    // array bound.
    recipientCount = std::clamp<std::int16_t>(GetI16(bytes, Layout::kCount), 0, kMaxRecipients);
    for (std::size_t i = 0; i < recipients.size(); ++i)
        recipients[i] = GetI16(bytes, Layout::kRecipients + 2 * i);
    // Stopping at 511 leaves the last element of the 512-character array for the closing zero.
    textLength = std::min<std::uint16_t>(GetU16(bytes, Layout::kTextLength), kMaxText);
    text.fill('\0');
    for (std::size_t i = 0; i < textLength; ++i)
        text[i] = static_cast<char>(bytes[Layout::kText + i]);
}

bool Report::AddRecipient(int slot)
{
    // Tested before the room check, so an empire already listed gets true even from a full report.
    if (IncludesEmpire(slot))
        return true;
    if (recipientCount >= kMaxRecipients)
        return false;
    recipients[static_cast<std::size_t>(recipientCount++)] = static_cast<std::int16_t>(slot);
    return true;
}

void Report::RemoveRecipient(int slot)
{
    for (int i = 0; i < recipientCount;) {
        if (recipients[static_cast<std::size_t>(i)] != slot) {
            ++i;
            continue;
        }
        // The index stays put after a removal because the entry moved in has not been tested yet.
        // Removing 3 from 3, 7, 5 gives 5, 7, -1 with a count of 2.
        --recipientCount;
        recipients[static_cast<std::size_t>(i)] = recipients[static_cast<std::size_t>(recipientCount)];
        recipients[static_cast<std::size_t>(recipientCount)] = -1;
    }
}

bool Report::IncludesEmpire(int slot) const
{
    return std::find(recipients.begin(), recipients.begin() + recipientCount, slot) !=
           recipients.begin() + recipientCount;
}

void Report::Append(char c)
{
    if (textLength >= kMaxText)
        return;
    text[textLength++] = c;
    text[textLength] = '\0';
}

std::shared_ptr<StoredObject> ReportFromRing()
{
    // The fourth call returns the same object as the first, still holding its old contents until
    // they are overwritten. Whoever needs a report for longer must copy it.
    static std::array<std::shared_ptr<Report>, 3> ring;
    static std::size_t next = 0;
    std::shared_ptr<Report>& slot = ring[next];
    next = (next + 1) % ring.size();
    if (!slot)
        slot = std::make_shared<Report>();
    return slot;
}

} // namespace qel
