// The relations listing: the ruler's standing with every other empire.
#include <array>
#include <string_view>

#include "diplomacy/diplomacy.h"
#include "diplomacy/partners.h"
#include "empire/empire_table.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr ColorPair kGreen{2};
constexpr ColorPair kYellow{14};
constexpr ColorPair kLightBlue{9};
constexpr int kRuleLength = 70;
constexpr int kNameWidth = 32;

// Indexed by the action number in a treaty word, so the order must match the values of
// TreatyAction.
constexpr std::array<std::string_view, 5> kActionNames{"", "Proposed", "Rejected", "Accepted", "Treaty Broken"};

std::string_view ActionName(int action)
{
    // The action field has five bits and can hold up to 31, so numbers beyond the table give an
    // empty text instead of reading past its end.
    return action >= 0 && action < static_cast<int>(kActionNames.size()) ? kActionNames[static_cast<std::size_t>(action)]
                                                                          : std::string_view{};
}

// Both forms take three columns, which keeps marked and unmarked rows aligned.
void WriteLetter(OutputStream& out, const Empire& other, bool marked)
{
    if (marked)
        out << kGreen << "[" << kYellow << other.Letter() << kGreen << "]";
    else
        out << NormalColor << " " << other.Letter() << " ";
}

// The ruler's own word goes first. The partner's word is shown only when the ruler's has no type,
// as after a first proposal or a break at will: the ruler's word is then 0, and the partner's
// gives the treaty's name followed by "Treaty Broken".
void WriteStanding(OutputStream& out, std::uint32_t mine, std::uint32_t theirs)
{
    if (TreatyType(mine) != TreatyKind::None) {
        out << kLightCyan << TreatyDescription(mine);
        if (TreatyTimeLeft(mine) != 0)
            out << " " << kLightBlue << "[" << kLightCyan << TreatyTimeLeft(mine) << kLightBlue << "]";
    } else if (TreatyType(theirs) != TreatyKind::None) {
        out << kLightGreen << TreatyDescription(theirs) << " " << ActionName(TreatyActionOf(theirs));
    } else {
        out << NormalColor << "No Relations";
    }
}

void WriteRow(OutputStream& out, const Empire& empire, int slot, bool marked)
{
    const Empire& other = Empires()[static_cast<std::size_t>(slot)];
    WriteLetter(out, other, marked);
    out << NormalColor << "   " << kWhite;
    out.Width(kNameWidth);
    out.PutUntranslated(other.Name());
    // The width is set back so that the padding meant for the name column does not carry over to
    // the standing.
    out.Width(0);
    const std::uint32_t mine = empire.treaties[static_cast<std::size_t>(slot)];
    const std::uint32_t theirs = other.treaties[static_cast<std::size_t>(empire.empireNumber)];
    WriteStanding(out, mine, theirs);
    out << NormalColor;
    out.NewLine();
}

} // namespace

void ViewRelations(const Empire& empire, EmpireSet marked, OutputStream& out)
{
    // WriteRow indexes the other empires' treaties with this number and relies on this check.
    if (empire.empireNumber < 0 || empire.empireNumber >= kEmpireSlots)
        return;
    // Compared by address: a waiting key may cut the listing short only when it goes to the
    // caller's own screen, so output to any other stream is complete.
    const bool toCaller = &out == &Caller();
    out << kYellow << "\nRelations with other empires";
    out.NewLine();
    out.Rule(kRuleLength, kGreen);
    for (int slot = 0; slot < kEmpireSlots; ++slot) {
        if (slot == empire.empireNumber || !Empires()[static_cast<std::size_t>(slot)].InUse())
            continue;
        // Leaving the loop still reaches the closing rule below, so a listing cut short ends like
        // a full one.
        if (toCaller && Keys().KeyWaiting())
            break;
        WriteRow(out, empire, slot, marked.Has(slot));
    }
    out.Rule(kRuleLength, kGreen);
    out.NewLine();
}

} // namespace qel
