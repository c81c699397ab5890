/*
 * Writes a fleet's heading in one of two forms, chosen by whether a message pointer is given. A
 * null pointer is a normal case and leads to the short numbered rule. A message gets a framed top
 * line, its header fields and then its text, all in the same frame color.
 */
#include "trading/fleet_header.h"

#include <string>

#include "messages/message.h"
#include "messages/message_editor.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

constexpr ColorPair kFrame{6, kKeepBackground};
constexpr ColorPair kNumber{14, kKeepBackground};
constexpr ColorPair kName{15, kKeepBackground};
constexpr ListingColors kListing{kFrame, ColorPair(12, kKeepBackground), kName};
constexpr char kCorner = static_cast<char>(218);
constexpr char kBar = static_cast<char>(179);
constexpr int kRule = 66;

void ShowMessage(OutputStream& out, const Message& m, int number)
{
    const std::string digits = std::to_string(number);
    // Numbers under four digits lengthen the rule, so the top line keeps one width: 7 gives 69
    // rule characters and one digit, 1234 gives 66 and four.
    const std::size_t pad = digits.size() < 4 ? 4 - digits.size() : 0;
    out << kFrame << kCorner << std::string(kRule + pad, kHorizontalLine) << kNumber << digits << kFrame
        << kHorizontalLine << kHorizontalLine << "\n";
    out << kFrame << kBar << "  " << NormalColor << "From:    " << kName << m.From() << "\n";
    out << kFrame << kBar << "  " << NormalColor << "To:      " << kName << m.To() << "\n";
    if (m.IsAnonymous())
        out << kFrame << kBar << "  " << NormalColor << "Flags:   " << kFrame << "(anonymous) " << "\n";
    ListMessageLines(out, m, kListing);
}

} // namespace

void ShowFleetHeader(OutputStream& out, const Message* message, int number)
{
    if (message) {
        ShowMessage(out, *message, number);
        return;
    }
    out << kFrame << kHorizontalLine << kHorizontalLine << "[" << kNumber << number << kFrame << "]" << kHorizontalLine
        << kHorizontalLine << NormalColor << "\n";
}

} // namespace qel
