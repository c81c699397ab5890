#include "sysop/html_stream.h"

#include <utility>

#include "platform/cp437.h"

namespace qel {

namespace {

// The PC palette, brightened a little where pure VGA blue and red are hard
// to read on black: the colours of a screen block written by HtmlStream.
constexpr const char* kPalette[16] = {
    "#000000", "#2a3cd8", "#00aa00", "#00aaaa", "#c02020", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5f7fff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

// The game's foregrounds as text colours on the page itself ("c" and the
// number), each with a contrast of at least 4.5 to 1 against its page: deep
// tones on the light page, bright ones on the dark. Grey and black are the
// page's own text colour and take no class; white is bold text.
constexpr const char* kLightText[16] = {
    "inherit", "#1f3fb8", "#17691a", "#006a6a", "#a01818", "#861c86", "#7a4600", "inherit",
    "#555555", "#2346d6", "#1c7a1f", "#00707a", "#bf2020", "#9b239b", "#6e5700", "inherit",
};
constexpr const char* kDarkText[16] = {
    "inherit", "#93a9ff", "#5fc35f", "#4fc7c7", "#ff7b7b", "#e48be4", "#d9a05b", "inherit",
    "#a3a3a3", "#a9bbff", "#7ddd7d", "#7fe5e5", "#ff9c9c", "#ffa6ff", "#ffe066", "inherit",
};

std::string TextColors(const char* const (&palette)[16])
{
    std::string css;
    for (int k = 0; k < 16; ++k)
        if (std::string_view(palette[k]) != "inherit")
            css += ".c" + std::to_string(k) + "{color:" + palette[k] + "}";
    return css;
}

std::string BuildStyle()
{
    std::string css =
        ":root{color-scheme:light dark;--bg:#fcfcfc;--fg:#1b1b1b;--muted:#4f4f4f;--line:#d4d4d4;"
        "--mark:#7a4600;--row:#f1f1f1}"
        "*{box-sizing:border-box}"
        "body{margin:0 auto;max-width:52em;padding:1em;font:1rem/1.5 system-ui,sans-serif;"
        "background:var(--bg);color:var(--fg);overflow-wrap:anywhere}"
        "h1{margin:0 0 .2em;line-height:1.2}header p{margin:.1em 0;color:var(--muted)}"
        "nav{margin:.6em 0 1em}nav a{margin-right:1em;display:inline-block}"
        "a{color:inherit}"
        "h2{margin:1.4em 0 .4em;font-size:1.15em;border-bottom:1px solid var(--line)}"
        "section p{margin:.45em 0}p.head{margin-top:.9em}.c15{font-weight:600}"
        "table.scores{width:100%;border-collapse:collapse}"
        "table.scores th,table.scores td{padding:.35em .45em;border-bottom:1px solid var(--line);"
        "text-align:left;vertical-align:top}"
        "table.scores th{font-weight:600;border-bottom-width:2px}"
        "table.scores .n{text-align:right;font-variant-numeric:tabular-nums;white-space:nowrap}"
        "table.scores tbody tr:nth-child(even){background:var(--row)}"
        "tr.dead .name{text-decoration:line-through}"
        ".id{font-weight:600;font-family:monospace}"
        ".mark{display:inline-block;font-size:.8em;line-height:1.3;padding:0 .45em;margin:.1em 0 0 .3em;"
        "border:1px solid currentColor;border-radius:.7em;color:var(--mark);white-space:nowrap}"
        "pre.screen{background:#000;color:#aaaaaa;padding:.8em 1em;overflow-x:auto;"
        "line-height:1.25;font-family:monospace;border-radius:4px}"
        // A phone: every row of the table becomes a card of labelled lines.
        "@media (max-width:36em){"
        "table.scores thead{display:none}"
        "table.scores,table.scores tbody,table.scores tr,table.scores td{display:block;width:100%}"
        "table.scores tr{padding:.4em 0;border-bottom:1px solid var(--line)}"
        "table.scores td{border:0;padding:.05em .3em;display:flex;justify-content:space-between;gap:1em}"
        "table.scores td::before{content:attr(data-label);font-weight:600;color:var(--muted)}"
        "table.scores td.empire{display:block}table.scores td.empire::before{content:none}}";
    css += TextColors(kLightText);
    css += "@media (prefers-color-scheme:dark){:root{--bg:#15171b;--fg:#e8e8e8;--muted:#b4b4b4;--line:#3b3f45;"
           "--mark:#f0c674;--row:#1c1f24}";
    css += TextColors(kDarkText);
    css += "}";
    for (int k = 0; k < 16; ++k)
        css += ".f" + std::to_string(k) + "{color:" + kPalette[k] + "}";
    // Background 0 is the screen's own black.
    for (int k = 1; k < 8; ++k)
        css += ".b" + std::to_string(k) + "{background:" + kPalette[k] + "}";
    return css;
}

} // namespace

namespace {

// The markup characters as character references, line feeds and tabs as
// they are, other control bytes left out. False for a byte above 127,
// which the caller writes in its own way.
bool AppendEscaped(std::string& html, char c)
{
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
            return false;
        if (byte >= 32 && byte != 127)
            html += c;
    }
    return true;
}

} // namespace

std::string HtmlText(std::string_view cp437)
{
    std::string html;
    html.reserve(cp437.size());
    for (char c : cp437)
        if (!AppendEscaped(html, c))
            html += Cp437ToUtf8(std::string_view(&c, 1));
    return html;
}

std::string EscapedUtf8(std::string_view utf8)
{
    std::string html;
    html.reserve(utf8.size());
    for (char c : utf8)
        if (!AppendEscaped(html, c))
            html += c;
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

std::string HtmlDocument(std::string_view title, std::string_view body, std::string_view head)
{
    std::string page = "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                       "<title>";
    page += title;
    page += "</title>\n";
    page += head;
    page += "<style>";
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
