// The stored forms of reports and messages: fields at their offsets, and
// damaged counts that never reach beyond the records' arrays.
#include <gtest/gtest.h>

#include <vector>

#include "messages/message.h"
#include "messages/report.h"
#include "terminal/test_caller.h"

namespace qel {
namespace {

// Puts a number together from four bytes, lowest first, so the expected layout depends on neither
// the host's byte order nor its alignment. The caller must see to it that at + 3 is within the
// vector.
std::int32_t I32(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // The top byte is made unsigned before its shift: as an int, a byte of 128 or more would be
    // shifted into the sign bit.
    return static_cast<std::int32_t>(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24);
}
std::int16_t I16(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Narrowing to 16 bits brings the sign back: the bytes 0xff 0xff make 65535 as an int and -1
    // here, the mark of an unused recipient entry.
    return static_cast<std::int16_t>(b[at] | b[at + 1] << 8);
}

// The buffer is exactly as long as DataSize() says, so a check of the result's length is a check
// of DataSize() itself.
template <typename T>
std::vector<std::uint8_t> Encoded(const T& object)
{
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(object.DataSize()));
    object.EncodeData(bytes);
    return bytes;
}

TEST(StoredLayout, ReportFieldsSitAtTheirOffsets)
{
    test::ScriptedCaller caller;
    Report report;
    report.AddRecipient(3);
    report.AddRecipient(7);
    for (char c : std::string("Hi!"))
        report.Append(c);
    const auto bytes = Encoded(report);
    // 62 bytes come before the text; "Hi!" and its closing zero add 4.
    ASSERT_EQ(bytes.size(), 66u);
    EXPECT_EQ(I32(bytes, 0), Now());
    EXPECT_EQ(I32(bytes, 4), Now() + 604'800);
    EXPECT_EQ(I16(bytes, 8), 2);
    EXPECT_EQ(I16(bytes, 10), 3);
    EXPECT_EQ(I16(bytes, 12), 7);
    EXPECT_EQ(I16(bytes, 14), -1);
    // Entries start at 10 and take two bytes each, so the last of the 25 sits at 10 + 24 * 2 = 58
    // and the text's length follows at 60. That length leaves out the closing zero.
    EXPECT_EQ(I16(bytes, 58), -1);
    EXPECT_EQ(I16(bytes, 60), 3);
    EXPECT_EQ(std::string(bytes.begin() + 62, bytes.end()), std::string("Hi!") + '\0');

    Report back;
    // Decoding is given a buffer of the full capacity, not the 66 bytes written, with zeros after
    // the stored part.
    std::vector<std::uint8_t> full(static_cast<std::size_t>(back.DataCapacity()), 0);
    std::copy(bytes.begin(), bytes.end(), full.begin());
    back.DecodeData(full);
    EXPECT_EQ(back.Text(), "Hi!");
    EXPECT_TRUE(back.IncludesEmpire(7));

    // A removed recipient's entry is -1 again, the last one taking its place.
    report.RemoveRecipient(3);
    const auto after = Encoded(report);
    EXPECT_EQ(I16(after, 8), 1);
    EXPECT_EQ(I16(after, 10), 7);
    EXPECT_EQ(I16(after, 12), -1);
}

TEST(StoredLayout, ReportCountsAreReadWithinTheirLimits)
{
    struct Case {
        std::int16_t storedCount;
        std::uint16_t storedLength;
        int recipients;   // 0-25
        std::size_t text;  // 0-511
    };
    // The recipient count is signed and the length is not: -1 recipients are read as none, while a
    // length of 0xffff is cut to 511 like any other that is too large. 512 is the first length
    // past the limit.
    const Case cases[] = {{0, 0, 0, 0}, {25, 511, 25, 511}, {99, 0xffff, 25, 511}, {-1, 512, 0, 511}};
    for (const Case& c : cases) {
        Report report;
        // With 'x' everywhere there is no zero byte to end the text early, so its size can only
        // come from the stored length.
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(report.DataCapacity()), 'x');
        bytes[8] = static_cast<std::uint8_t>(c.storedCount & 0xff);
        bytes[9] = static_cast<std::uint8_t>((c.storedCount >> 8) & 0xff);
        bytes[60] = static_cast<std::uint8_t>(c.storedLength & 0xff);
        bytes[61] = static_cast<std::uint8_t>(c.storedLength >> 8);
        report.DecodeData(bytes);
        EXPECT_EQ(report.RecipientCount(), c.recipients) << c.storedCount;
        EXPECT_EQ(report.Text().size(), c.text) << c.storedLength;
    }
}

// Reports are read into a ring of three: one stays as it was while two
// more are read, the third takes its place.
TEST(StoredLayout, ReportsAreReadIntoARingOfThree)
{
    test::ScriptedCaller caller;
    const auto first = ReportFromRing();
    const auto second = ReportFromRing();
    const auto third = ReportFromRing();
    EXPECT_NE(first, second);
    EXPECT_NE(second, third);
    EXPECT_NE(first, third);
    EXPECT_EQ(ReportFromRing(), first);
}

// A fresh message: no sender (-1), no recipients, no flags, no lines, and
// every line slot blank.
TEST(StoredLayout, AFreshMessageIsBlank)
{
    const Message fresh;
    EXPECT_EQ(fresh.sender, -1);
    EXPECT_EQ(fresh.recipientCount, 0);
    EXPECT_EQ(fresh.flags, 0);
    EXPECT_EQ(fresh.lineCount, 0);
    // A line shows 79 characters, one less than the 80 bytes its slot takes when stored. Slot 98
    // is the last of the 99.
    EXPECT_EQ(fresh.LineText(0), std::string(79, ' '));
    EXPECT_EQ(fresh.LineText(98), std::string(79, ' '));
}

TEST(StoredLayout, MessageFieldsSitAtTheirOffsets)
{
    Message message;
    message.sender = 4;
    message.sent = 1000;
    message.expires = 2000;
    message.SetFrom("Echo");
    // Given as 2 and 0, the recipients come out in slot order: the letters read "AC", and the
    // entries at 78 and 80 hold 0 and 2.
    message.SetRecipients(EmpireSet::Of({2, 0}));
    message.SetFlag(Message::kAnonymous, true);
    message.SetLine(0, "first");
    message.SetLine(1, "second");
    message.lineCount = 2;
    const auto bytes = Encoded(message);
    // Only the lines in use are stored: 133 bytes of fixed fields, then 2 * 80 for the lines.
    ASSERT_EQ(bytes.size(), 133u + 160u);
    EXPECT_EQ(I16(bytes, 0), -1);
    EXPECT_EQ(I16(bytes, 2), -1);
    EXPECT_EQ(I16(bytes, 4), 4);
    EXPECT_EQ(I32(bytes, 6), 1000);
    EXPECT_EQ(I32(bytes, 10), 2000);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[14])), "Echo");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[46])), "AC");
    EXPECT_EQ(I16(bytes, 78), 0);
    EXPECT_EQ(I16(bytes, 80), 2);
    EXPECT_EQ(I16(bytes, 82), -1);
    // The 25 two-byte entries from 78 end at 78 + 50 = 128, where their count sits. The flags then
    // take a single byte, which leaves the line count at the odd offset 131.
    EXPECT_EQ(I16(bytes, 128), 2);
    EXPECT_EQ(bytes[130], 1);
    EXPECT_EQ(I16(bytes, 131), 2);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[133])), "first");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(&bytes[213])), "second");
}

// The counts as stored, sound (0 and the largest) and damaged, and what
// they are read as.
TEST(StoredLayout, CountsAreReadWithinTheArrays)
{
    struct Case {
        std::int16_t stored;
        std::int16_t recipients;  // entries in use, 0-25
        std::int16_t lines;       // 0-99
    };
    // -300 is stored as 0xd4 0xfe. Its low byte alone would be 212 and be cut to 25 or 99, so
    // reading 0 shows that both bytes and the sign are used.
    const Case cases[] = {{0, 0, 0}, {25, 25, 25}, {99, 25, 99}, {-1, 0, 0}, {-300, 0, 0}};
    for (const Case& c : cases) {
        Message message;
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(message.DataCapacity()), 0);
        for (std::size_t at : {std::size_t{128}, std::size_t{131}}) {
            bytes[at] = static_cast<std::uint8_t>(c.stored & 0xff);
            bytes[at + 1] = static_cast<std::uint8_t>((c.stored >> 8) & 0xff);
        }
        message.DecodeData(bytes);
        EXPECT_EQ(message.recipientCount, c.recipients) << c.stored;
        EXPECT_EQ(message.lineCount, c.lines) << c.stored;
    }
}

TEST(StoredLayout, DamagedCountsStayWithinTheArrays)
{
    Message message;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(message.DataCapacity()), 0xff);
    bytes[128] = 200;  // recipient count
    bytes[129] = 0;
    bytes[131] = 0x10;  // line count 4112
    bytes[132] = 0x10;
    message.DecodeData(bytes);
    EXPECT_EQ(message.recipientCount, 25);
    EXPECT_EQ(message.lineCount, 99);
    // The size follows the corrected line count, 133 + 7920 = 8053, and not the stored 4112.
    EXPECT_EQ(message.DataSize(), 133 + 99 * 80);
    EXPECT_EQ(message.LineText(98).size(), 79u) << "every line ends within its slot";

    Report report;
    std::vector<std::uint8_t> reportBytes(static_cast<std::size_t>(report.DataCapacity()), 'x');
    reportBytes[8] = 99;
    reportBytes[9] = 0;
    reportBytes[60] = 0xff;
    reportBytes[61] = 0xff;
    report.DecodeData(reportBytes);
    EXPECT_EQ(report.RecipientCount(), 25);
    EXPECT_EQ(report.Text().size(), 511u);
}

} // namespace
} // namespace qel
