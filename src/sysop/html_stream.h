#pragma once
// The game's coloured text as HTML: an output stream that turns text into
// escaped UTF-8 and every colour change into a span with CSS classes, so
// that the score table and the news files can be written to a web page by
// the same code that writes them to a caller or a text file.
#include <string>
#include <string_view>

#include "terminal/color_pair.h"
#include "terminal/output_stream.h"

namespace qel {

// Code-page-437 text as HTML text in UTF-8: "&", "<", ">", '"' and "'" as
// character references, bytes above 127 as their Unicode characters, line
// feeds and tabs kept, every other control byte (carriage returns, escape
// sequences' ESC, DEL) dropped. Safe inside an element and inside a quoted
// attribute.
std::string HtmlText(std::string_view cp437);
// The same for text that is UTF-8 already (HTML made by HtmlText, put
// inside an element as text): its bytes above 127 stay as they are.
std::string EscapedUtf8(std::string_view utf8);

// The CSS classes of a PC colour: "f" and the foreground 0-15, a blank, "b"
// and the background 0-7 ("f14 b1" for yellow on blue). Colours out of range
// are taken modulo their range, as the screen takes them.
std::string ColorClasses(ColorPair color);

// The style sheet of the pages: the sixteen foregrounds and eight
// backgrounds of ColorClasses on a dark screen block, and page colours that
// follow the reader's light or dark preference.
std::string_view PageStyle();

// A whole HTML5 document; `title`, `body` and the lines `head` adds to the
// head are HTML already.
std::string HtmlDocument(std::string_view title, std::string_view body, std::string_view head = "");

class HtmlStream final : public OutputStream {
public:
    HtmlStream() : OutputStream(0) {}

    // Closes the span in force and opens one of the wanted colour. Colour
    // is always shown, whatever the no-colour flag says.
    void EmitColor() override;
    void PutDevice(char c) override;

    // The HTML written so far, its last span closed; the stream starts anew
    // (in NormalColor).
    std::string Take();

private:
    std::string html_;
    bool spanOpen_ = false;
};

} // namespace qel
