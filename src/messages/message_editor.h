#pragma once
// The line editor of messages, and the listing of a message's lines.
#include "terminal/color_pair.h"

namespace qel {

class Message;
class OutputStream;

// Lets the caller type the message's lines below a ruler drawn in
// `rulerColor`. With a quote character the message's own plain lines (at
// most 20) become quoted lines to answer below; without one it starts
// empty. A line holds at most 70 characters (a full line wraps its last
// word onto the next one), a message at most 99 lines. "/" at the start of
// a line offers save, abort, list and clear. An abort leaves no lines.
void EditMessage(Message& message, char quote, ColorPair rulerColor);

struct ListingColors {
    ColorPair bar;
    ColorPair quote;
    ColorPair quoteText;
};
inline constexpr ListingColors kEditorListing{ColorPair(3), ColorPair(9), ColorPair(3)};

void ListMessageLines(OutputStream& out, const Message& message, const ListingColors& colors);

} // namespace qel
