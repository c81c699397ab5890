/*
 * Stores research advances as fixed-size binary records and applies them to an empire. Research
 * draws a record index below AdvanceCount, fetches the record with LoadAdvance and, when its
 * planet type is valid and the empire has the points, passes it to ApplyAdvance, which changes a
 * planet rate, takes the points and prints the text through WriteAdvanceText. Encoded and Decode
 * share one table of byte offsets and must change together. The record count is cached for the
 * whole process, so code that replaces the data file has to call ForgetAdvanceCount.
 */
#include "empire/research.h"

#include <algorithm>
#include <cstring>

#include "empire/wide_math.h"
#include "platform/files.h"
#include "storage/record_bytes.h"
#include "storage/record_file.h"
#include "terminal/date_time.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/system_log.h"

namespace qel {

namespace {

namespace Layout {
// Each offset is the one before it plus that field's width: 0 + 2 = 2, 2 + 4 = 6, 6 + 2 = 8, 8 + 2
// = 10, 10 + 4 = 14. Moving one makes existing record files decode wrongly.
constexpr std::size_t kAdvanceNumber = 0;
constexpr std::size_t kCostPerPlanet = 2;
constexpr std::size_t kPlanetType = 6;
constexpr std::size_t kDuration = 8;
constexpr std::size_t kAmount = 10;
constexpr std::size_t kText = 14;
} // namespace Layout
// 14 + 240 + 1 = 255, so one byte after the text area belongs to no field and stays zero.
static_assert(Layout::kText + Advance::kTextSize + 1 == Advance::kRecordSize);

constexpr ColorPair kMothershipColor{14};
constexpr int kMothershipPoints = 9999;

// -1 means not read yet. 0 is a valid cached answer, so a missing file is not looked for again
// until the count is forgotten.
int cachedCount = -1;

// Lower-case letters give -1; a caller that wants to accept them has to fold the case first.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

void LogBadAdvance(int i, const Advance& advance)
{
    TheSystemLog() << NowText() << ":  R.index( " << i << " ) in random() is " << advance.planetType << "/"
                   << AdvanceCount() << ".\n";
}

void ApplyAdvance(Empire& e, const Advance& advance, OutputStream& out)
{
    // The planet type must already be checked, as Research does, because it picks the entry
    // directly. A Menu advance changes neither rate but still costs points and prints its text.
    PlanetEntry& entry = e.Planets(advance.planetType);
    if (advance.duration == AdvanceDuration::Permanent)
        entry.targetRate = Clamp32(Wide{entry.targetRate} + advance.amount);
    else if (advance.duration == AdvanceDuration::Temporary)
        entry.currentRate = Clamp32(Wide{entry.currentRate} + advance.amount);
    e.researchPoints = Clamp32(e.researchPoints - Mul(entry.count, advance.costPerPlanet));
    out << '\n';
    WriteAdvanceText(out, advance.text);
    out << '\n';
}

} // namespace

Advance::Bytes Advance::Encoded() const
{
    // Starting from zeros leaves a terminator after a short text, which is how Decode finds its
    // end.
    Bytes bytes{};
    PutI16(bytes.data(), Layout::kAdvanceNumber, advanceNumber);
    PutI32(bytes.data(), Layout::kCostPerPlanet, costPerPlanet);
    PutI16(bytes.data(), Layout::kPlanetType, planetType);
    PutI16(bytes.data(), Layout::kDuration, static_cast<std::int16_t>(duration));
    PutI32(bytes.data(), Layout::kAmount, amount);
    // At most 239 characters are copied, so the last byte of the text area remains zero even for a
    // longer text.
    const std::size_t length = std::min(text.size(), kTextSize - 1);
    std::copy_n(text.begin(), length, bytes.begin() + Layout::kText);
    return bytes;
}

Advance Advance::Decode(const std::uint8_t* in)
{
    Advance a;
    a.advanceNumber = GetI16(in, Layout::kAdvanceNumber);
    a.costPerPlanet = GetI32(in, Layout::kCostPerPlanet);
    a.planetType = GetI16(in, Layout::kPlanetType);
    a.duration = static_cast<AdvanceDuration>(GetI16(in, Layout::kDuration));
    a.amount = GetI32(in, Layout::kAmount);
    const char* text = reinterpret_cast<const char*>(in + Layout::kText);
    // The scan stops after 239 bytes even if the record holds no terminator.
    a.text.assign(text, ::strnlen(text, kTextSize - 1));
    return a;
}

int AdvanceCount()
{
    if (cachedCount < 0) {
        // Set before the file is tried, so a failed open is remembered as an empty list.
        cachedCount = 0;
        RecordFile file;
        if (FileExists(kResearchDataPath) && file.Open(kResearchDataPath, Advance::kRecordSize))
            cachedCount = std::max(file.Count(), 0);
    }
    return cachedCount;
}

void ForgetAdvanceCount() { cachedCount = -1; }

Advance LoadAdvance(int i)
{
    Advance::Bytes bytes{};
    RecordFile file;
    Advance advance;
    if (i >= 0 && FileExists(kResearchDataPath) && file.Open(kResearchDataPath, Advance::kRecordSize)
        && file.Read(i, bytes.data())) {
        advance = Advance::Decode(bytes.data());
    }
    // The position asked for replaces whatever number the record holds.
    advance.advanceNumber = static_cast<std::int16_t>(i);
    return advance;
}

void WriteAdvanceText(OutputStream& out, std::string_view text)
{
    std::size_t start = 0;
    // A colour code takes four characters, so the search stops where fewer remain. For "^\1F" the
    // background is 1 and the foreground 15.
    for (std::size_t i = 0; i + 3 < text.size(); ++i) {
        if (text[i] != '^' || text[i + 1] != '\\')
            continue;
        const int background = HexValue(Upper(text[i + 2]));
        const int foreground = HexValue(text[i + 3]);
        // A code with a bad digit is left in place: start does not move, so its characters go out
        // with the next piece of plain text.
        if (background < 0 || foreground < 0)
            continue;
        out << text.substr(start, i - start);
        out << ColorPair(foreground, background == 0 ? kKeepBackground : (background & 7));
        start = i + 4;
        // With the loop's own increment this lands on i + 4, the same place as start.
        i += 3;
    }
    out << text.substr(start);
}

void Research(Empire& e, OutputStream& out)
{
    // Any draw but 0 ends the year's research here, with or without a Mothership. Its points are a
    // threshold and are not spent: 10000 is the first total that qualifies, and the flag stops a
    // second award.
    if (Rnd(3) != 0) {
        if (e.researchPoints > kMothershipPoints && (e.weaponFlags & kWeaponMothership) == 0) {
            e.weaponFlags |= kWeaponMothership;
            out << kMothershipColor
                << "Your research planets develop a Mothership carrier capable of carrying 100,000 fighters "
                   "into battle."
                << NormalColor << '\n';
        }
        return;
    }
    const int count = AdvanceCount();
    const int i = Rnd(count);
    // Without a list there is no advance to make.
    if (count == 0)
        return;
    const Advance advance = LoadAdvance(i);
    if (!IsPlanetIndex(advance.planetType)) {
        LogBadAdvance(i, advance);
        return;
    }
    const Wide n = e.Count(advance.planetType);
    // Having no planets of the type would make the cost 0, hence the test for n. Ten planets at 50
    // points each need 500, and exactly 500 is enough. The last draw is made only when the advance
    // is affordable.
    if (n > 0 && e.researchPoints >= Mul(n, advance.costPerPlanet) && Rnd(2) == 0)
        ApplyAdvance(e, advance, out);
}

} // namespace qel
