#pragma once
// A message between rulers, kept in the stream file "Data/Message": up to
// 99 lines of at most 70 characters, to chosen empires or, as a public
// message, to everyone for a number of days.
//
// A private message waits for every empire in its recipients; a public one
// waits for every empire not yet among its recipients, which for it are
// the empires that have read it.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "screens/empire_set.h"
#include "storage/stored_object.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kMessageClassName = "Message";
inline constexpr const char* kMessageFile = "Data/Message";

class Message final : public StoredObject {
public:
    static constexpr int kMaxLines = 99;
    static constexpr std::size_t kLineSlot = 80;
    static constexpr std::size_t kMaxLineText = 70;
    static constexpr int kMaxRecipients = 25;
    static constexpr std::int32_t kFixedSize = 133;
    static constexpr std::int32_t kLifetime = 604'800;  // 7 days
    // A quoted line starts with this byte, then the quote character.
    static constexpr char kQuoteMark = static_cast<char>(255);
    static constexpr std::uint8_t kAnonymous = 1;
    static constexpr std::uint8_t kPublic = 2;

    using Line = std::array<char, kLineSlot>;

    // Fresh: no sender, recipients, flags or lines; every line slot blank.
    Message();

    std::string_view ClassName() const override { return kMessageClassName; }
    std::int32_t DataSize() const override;
    std::int32_t DataCapacity() const override;
    std::int16_t IsObsolete() const override;
    // Forgets the slot as a recipient; a message whose sender left the game
    // has nobody left to wait for.
    void RemoveEmpire(std::int16_t empire) override;
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;
    // The empires it is pending for.
    std::uint32_t Audience() const override;

    bool IsPublic() const { return (flags & kPublic) != 0; }
    bool IsAnonymous() const { return (flags & kAnonymous) != 0; }
    void SetFlag(std::uint8_t flag, bool on);

    bool HasRecipient(int slot) const;
    void AddRecipient(int slot);
    void RemoveRecipient(int slot);
    void ClearRecipients() { recipientCount = 0; recipients.fill(-1); }
    // The recipients become exactly the set, in slot order, and the "to"
    // letters follow them.
    void SetRecipients(EmpireSet set);
    // Public, with nobody having read it yet, to "All".
    void MakePublic();
    // The letters of the "to" text as a set.
    EmpireSet AddressedSet() const;

    // Waiting to be read by the empire.
    bool PendingFor(int slot) const;
    // Written for the empire (public, or its letter in the "to" text); a
    // pending message that is not is a copy a spy brought.
    bool AddressedTo(int slot) const;
    // Read: a public message gains a reader, a private one loses the slot.
    void MarkRead(int slot);

    std::string_view From() const;
    std::string_view To() const;
    void SetFrom(std::string_view text);
    void SetTo(std::string_view text);

    std::string_view LineText(int index) const;
    bool IsQuoted(int index) const { return lines[static_cast<std::size_t>(index)][0] == kQuoteMark; }
    void SetLine(int index, std::string_view text);

    std::int16_t sender = -1;
    DateTime sent = 0;
    DateTime expires = 0;
    std::array<char, 32> from{};
    std::array<char, 32> to{};
    std::array<std::int16_t, kMaxRecipients> recipients{};
    std::int16_t recipientCount = 0;
    std::uint8_t flags = 0;
    std::int16_t lineCount = 0;
    std::array<Line, kMaxLines> lines{};
};

// What the registry hands out for "Message": one message shared by every
// read of the run.
std::shared_ptr<StoredObject> SharedMessage();

} // namespace qel
