#pragma once
// A report: a short coloured text the game addresses to one or more empires
// about something that happened while their rulers were away. Reports live
// in the stream files "Data/Report", "Data/Battles" and "Data/CovertOp";
// each recipient sees a report once, and a report is dropped when nobody is
// left to see it or a week after it was written.
//
// Colour changes are stored in the text as "^\" and two hexadecimal digits
// (background, then foreground); line ends as CR LF.
#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "messages/message_classes.h"
#include "storage/stored_object.h"
#include "terminal/date_time.h"

namespace qel {

inline constexpr const char* kReportClassName = "Report";
inline constexpr const char* kReportFile = "Data/Report";
inline constexpr const char* kBattlesFile = "Data/Battles";
inline constexpr const char* kCovertOpFile = "Data/CovertOp";

class Report final : public StoredObject {
public:
    static constexpr int kMaxRecipients = 25;
    static constexpr int kMaxText = 511;
    static constexpr std::int32_t kLifetime = 604'800;  // 7 days
    static constexpr std::int32_t kFixedSize = 63;      // fields and the zero byte

    // Empty, with no recipients, created now.
    Report();
    // Empty again, with no recipients, created now.
    void Clear();

    std::string_view ClassName() const override { return kReportClassName; }
    std::int32_t DataSize() const override { return kFixedSize + textLength; }
    std::int32_t DataCapacity() const override { return kFixedSize + kMaxText; }
    std::int16_t IsObsolete() const override;
    void RemoveEmpire(std::int16_t empire) override { RemoveRecipient(empire); }
    // Its recipients.
    std::uint32_t Audience() const override
    {
        return SlotBits(std::span(recipients.data(), static_cast<std::size_t>(recipientCount)));
    }
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;

    // Adds the slot unless it is already a recipient; false when full.
    bool AddRecipient(int slot);
    // Removes every occurrence; the last entry takes each removed one's place.
    void RemoveRecipient(int slot);
    bool IncludesEmpire(int slot) const;
    int RecipientCount() const { return recipientCount; }

    // Appends one character while there is room; a longer text is cut.
    void Append(char c);
    std::string_view Text() const { return std::string_view(text.data(), static_cast<std::size_t>(textLength)); }

    DateTime created = 0;
    DateTime expires = 0;
    std::int16_t recipientCount = 0;
    std::array<std::int16_t, kMaxRecipients> recipients{};
    std::uint16_t textLength = 0;
    std::array<char, kMaxText + 1> text{};
};

// What the registry hands out for "Report": one of three reports in turn
// from a ring kept for the whole run, not reset.
std::shared_ptr<StoredObject> ReportFromRing();

} // namespace qel
