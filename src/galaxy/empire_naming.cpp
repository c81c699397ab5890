#include "galaxy/empire_naming.h"

#include "config/text.h"

namespace qel {

namespace {

// Letters and digits count as the name proper; bytes above 127 are in no
// character class and never count.
int CountLettersAndDigits(std::string_view name)
{
    int count = 0;
    for (char c : name)
        count += IsLetterOrDigit(static_cast<unsigned char>(c)) ? 1 : 0;
    return count;
}

int CountVisible(std::string_view name)
{
    int count = 0;
    for (char c : name)
        count += IsSpace(static_cast<unsigned char>(c)) ? 0 : 1;
    return count;
}

NameVerdict VerdictOfGrade(int grade)
{
    switch (grade) {
    case 1: return NameVerdict::SameName;
    case 2: return NameVerdict::SameSpacing;
    default: return NameVerdict::Similar;
    }
}

} // namespace

NameCheck CheckEmpireName(std::string_view name, const EmpireTable& empires)
{
    if (name.empty())
        return {NameVerdict::Empty};
    const int letters = CountLettersAndDigits(name);
    const int visible = CountVisible(name);
    // "Fewer than half" is meant exactly: ***ab, with two letters among five
    // characters, is mostly symbols, which halving with truncation would miss.
    if (2 * letters < visible && visible > 3)
        return {NameVerdict::Symbols};
    if (letters <= 2)
        return {NameVerdict::TooShort};
    NameCheck check;
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        const Empire& other = empires[static_cast<std::size_t>(slot)];
        if (!other.InUse())
            continue;
        const int grade = SimilarityGrade(name, other.Name());
        if (grade > 0)
            check = {VerdictOfGrade(grade), slot};
    }
    return check;
}

void SettleEmpire(Empire& empire, std::string_view name, int player, std::int16_t localOnly)
{
    empire.SetName(name);
    empire.localOnly = localOnly;
    empire.SetPlayer(player);
}

} // namespace qel
