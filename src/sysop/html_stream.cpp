#include "sysop/html_stream.h"

#include <utility>

#include "platform/cp437.h"

namespace qel {

namespace {

// The PC palette, brightened a little where pure VGA blue and red are hard
// to read on black.
constexpr const char* kPalette[16] = {
    "#000000", "#2a3cd8", "#00aa00", "#00aaaa", "#c02020", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5f7fff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

std::string BuildStyle()
{
    std::string css =
        ":root{color-scheme:light dark}"
        "body{margin:1em auto;max-width:62em;padding:0 1em;font-family:sans-serif;"
        "background:Canvas;color:CanvasText}"
        "h1{margin-bottom:.2em}header p{margin-top:0}"
        "nav a{margin-right:1em}"
        "pre.screen{background:#000;color:#aaaaaa;padding:.8em 1em;overflow-x:auto;"
        "line-height:1.25;font-family:monospace;border-radius:4px}";
    for (int k = 0; k < 16; ++k)
        css += ".f" + std::to_string(k) + "{color:" + kPalette[k] + "}";
    // Background 0 is the screen's own black.
    for (int k = 1; k < 8; ++k)
        css += ".b" + std::to_string(k) + "{background:" + kPalette[k] + "}";
    return css;
}

} // namespace

std::string HtmlText(std::string_view cp437)
{
    std::string html;
    html.reserve(cp437.size());
    for (char c : cp437) {
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\'': html += "&#39;"; break;
        case '\n':
        case '\t': html += c; break;
        default:
            if (byte >= 128)
                html += Cp437ToUtf8(std::string_view(&c, 1));
            else if (byte >= 32 && byte != 127)
                html += c;
        }
    }
    return html;
}

std::string ColorClasses(ColorPair color)
{
    const int foreground = ((color.foreground % 16) + 16) % 16;
    const int background = ((color.background % 8) + 8) % 8;
    return "f" + std::to_string(foreground) + " b" + std::to_string(background);
}

std::string_view PageStyle()
{
    static const std::string style = BuildStyle();
    return style;
}

std::string HtmlDocument(std::string_view title, std::string_view body)
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>";
    page += title;
    page += "</title>\n<style>";
    page += PageStyle();
    page += "</style>\n</head>\n<body>\n";
    page += body;
    page += "</body>\n</html>\n";
    return page;
}

void HtmlStream::EmitColor()
{
    if (spanOpen_)
        html_ += "</span>";
    // Ordinary grey on black is the screen block's own colour.
    spanOpen_ = WantedColor() != NormalColor;
    if (spanOpen_)
        html_ += "<span class=\"" + ColorClasses(WantedColor()) + "\">";
    SetCurrentColor(WantedColor());
}

void HtmlStream::PutDevice(char c) { html_ += HtmlText(std::string_view(&c, 1)); }

std::string HtmlStream::Take()
{
    if (spanOpen_)
        html_ += "</span>";
    spanOpen_ = false;
    SetCurrentColor(NormalColor);
    SetWantedColor(NormalColor);
    ForgetLine();
    return std::exchange(html_, {});
}

} // namespace qel
