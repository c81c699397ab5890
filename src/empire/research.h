#pragma once
// Research advances: the sysop's list "Text/Research.LST", compiled into
// the record file "Data/Research.DAT" when the list is newer, and the
// yearly research of an empire (run by the random-events step).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "empire/empire.h"

namespace qel {

class OutputStream;

inline constexpr const char* kResearchListPath = "Text/Research.LST";
inline constexpr const char* kResearchDataPath = "Data/Research.DAT";

enum class AdvanceDuration : std::int16_t { Menu = 0, Permanent = 1, Temporary = 2 };

// One advance, as stored in a 255-byte record.
struct Advance {
    static constexpr std::size_t kRecordSize = 255;
    static constexpr std::size_t kTextSize = 240;  // at most 239 characters kept
    using Bytes = std::array<std::uint8_t, kRecordSize>;

    Bytes Encoded() const;
    static Advance Decode(const std::uint8_t* in);

    std::int16_t advanceNumber = 0;
    std::int32_t costPerPlanet = 0;
    std::int16_t planetType = 0;
    AdvanceDuration duration = AdvanceDuration::Menu;
    std::int32_t amount = 0;
    std::string text;

    friend bool operator==(const Advance&, const Advance&) = default;
};

// One non-empty line of the list: the advance, or the error text that
// follows "Error on line <n>" (":  5 items needed." and so on).
struct AdvanceLine {
    std::optional<Advance> advance;
    std::string_view error;
};
AdvanceLine ParseAdvanceLine(std::string_view line);

// Rebuilds "Data/Research.DAT" when "Text/Research.LST" is newer (a missing
// file counts as the oldest date). Reports on the local console and returns
// the number of advances written; 0 when nothing was done.
int CompileResearchList();

// The number of advances, read from the file once per run.
int AdvanceCount();
// Forgets the remembered count (after a compile, and for tests).
void ForgetAdvanceCount();
// Advance i; one that cannot be read comes back numbered i with every other
// field 0 and no text.
Advance LoadAdvance(int i);

// Writes an advance's text: "^\" and two hexadecimal digits set the colour
// (background first, upper-cased, 0 keeping the current one; foreground
// 0-9 or A-F); anything else is printed as it is.
void WriteAdvanceText(OutputStream& out, std::string_view text);

// The year's research: the mothership, or one random advance the empire can
// afford.
void Research(Empire& empire, OutputStream& out);

} // namespace qel
