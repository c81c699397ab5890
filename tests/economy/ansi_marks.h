#pragma once
// What a caller on an ANSI line was sent, with each colour sequence written
// as the colour it leaves, "{fg}" (or "{fg/bg}"), as test::ColorTrace writes
// the colours of a stream; line ends as LF. For the colours of text that
// goes to the caller itself (menus, prompts) rather than to a stream a test
// can hand in.
#include <string>
#include <string_view>

namespace qel::test {

inline std::string AnsiMarks(std::string_view bytes)
{
    // ANSI numbers its colours red before blue; the PC colours the other way.
    constexpr int kPcColor[] = {0, 4, 2, 6, 1, 5, 3, 7};
    std::string text;
    int foreground = 7;
    int background = 0;
    bool bold = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r')
            continue;
        if (bytes[i] != '\x1b' || i + 1 >= bytes.size() || bytes[i + 1] != '[') {
            text += bytes[i];
            continue;
        }
        std::size_t end = i + 2;
        while (end < bytes.size() && !((bytes[end] >= 'A' && bytes[end] <= 'Z') || (bytes[end] >= 'a' && bytes[end] <= 'z')))
            ++end;
        if (end >= bytes.size())
            break;
        if (bytes[end] == 'm') {
            int code = 0;
            for (std::size_t at = i + 2; at <= end; ++at) {
                const char c = bytes[at];
                if (c >= '0' && c <= '9') {
                    code = code * 10 + (c - '0');
                    continue;
                }
                if (code == 0) {
                    foreground = 7;
                    background = 0;
                    bold = false;
                } else if (code == 1) {
                    bold = true;
                } else if (code >= 30 && code <= 37) {
                    foreground = kPcColor[code - 30];
                } else if (code >= 40 && code <= 47) {
                    background = kPcColor[code - 40];
                }
                code = 0;
            }
            text += "{" + std::to_string(foreground + (bold ? 8 : 0));
            if (background != 0)
                text += "/" + std::to_string(background);
            text += "}";
        }
        i = end;
    }
    return text;
}

} // namespace qel::test
