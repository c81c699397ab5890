#pragma once
// Shared pieces of the screens tests: a roster of empires to choose from and
// a stream that records each run of text with the colour it was sent in.
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include "empire/empire.h"
#include "screens/score_table.h"
#include "terminal/output_stream.h"

namespace qel::test {

// Text with "{fg}" (or "{fg/bg}" on a background) before each colour change.
class ColorTrace final : public OutputStream {
public:
    void EmitColor() override
    {
        const ColorPair wanted = WantedColor();
        text_ += "{" + std::to_string(wanted.foreground);
        if (wanted.background != 0)
            text_ += "/" + std::to_string(wanted.background);
        text_ += "}";
        SetCurrentColor(wanted);
    }
    void WriteDevice(std::string_view bytes) override { text_.append(bytes); }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// What a caller was sent, marked the way ColorTrace marks it: "{fg}" (or
// "{fg/bg}") after every ANSI colour sequence, the colour it leaves; other
// sequences are dropped and CR LF becomes LF.
inline std::string ColorMarks(std::string_view bytes)
{
    static constexpr int kPcColor[8] = {0, 4, 2, 6, 1, 5, 3, 7};  // ANSI digit to PC colour
    int foreground = 7;
    int background = 0;
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\x1b' && i + 1 < bytes.size() && bytes[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < bytes.size() && !std::isalpha(static_cast<unsigned char>(bytes[end])))
                ++end;
            if (end < bytes.size() && bytes[end] == 'm') {
                int value = 0;
                for (std::size_t at = i + 2; at <= end; ++at) {
                    if (std::isdigit(static_cast<unsigned char>(bytes[at]))) {
                        value = value * 10 + (bytes[at] - '0');
                        continue;
                    }
                    if (value == 0) {
                        foreground = 7;
                        background = 0;
                    } else if (value == 1) {
                        foreground |= 8;
                    } else if (value >= 30 && value <= 37) {
                        foreground = (foreground & 8) | kPcColor[value - 30];
                    } else if (value >= 40 && value <= 47) {
                        background = kPcColor[value - 40];
                    }
                    value = 0;
                }
                out += "{" + std::to_string(foreground);
                if (background != 0)
                    out += "/" + std::to_string(background);
                out += "}";
            }
            i = end;
            continue;
        }
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue;
        out += bytes[i];
    }
    return out;
}

class Roster {
public:
    Roster()
    {
        for (int slot = 0; slot < kEmpireSlots; ++slot)
            empires_[static_cast<std::size_t>(slot)].empireNumber = static_cast<std::int16_t>(slot);
    }

    // An alive empire owns planets and people; without them a named slot is dead.
    Empire& Add(int slot, const char* name, int planets = 10, int population = 1000)
    {
        Empire& empire = empires_[static_cast<std::size_t>(slot)];
        empire.SetName(name);
        empire.Planets(0).count = planets;
        empire.population = population;
        return empire;
    }

    EmpireRoster View(bool tournament = false) const { return EmpireRoster{empires_, tournament}; }
    std::array<Empire, kEmpireSlots>& Empires() { return empires_; }

private:
    std::array<Empire, kEmpireSlots> empires_{};
};

// Runs the test inside a fresh directory, the game directory of the code
// under test, and removes it afterwards.
class TempDirectory {
public:
    TempDirectory()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qel-screens-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TempDirectory()
    {
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(path_);
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};

inline std::string Right(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

inline std::string Left(const std::string& text, std::size_t width)
{
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

} // namespace qel::test
