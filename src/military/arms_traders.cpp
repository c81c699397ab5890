// The underground arms traders: a nuclear bomb, a barrel of chemicals and a
// psionic bomb, each offered at most once a year to an empire without one.
#include <array>
#include <string>
#include <string_view>

#include "config/resource.h"
#include "config/settings.h"
#include "config/text.h"
#include "empire/event_lines.h"
#include "empire/wide_math.h"
#include "military/random_events.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"
#include "terminal/prompts.h"
#include "terminal/random.h"

namespace qel {

namespace {

constexpr ColorPair kWeaponColor{14};
constexpr Wide kNuclearPrice = 3'000'000;
constexpr Wide kChemicalPrice = 1'000'000;
constexpr Wide kPsionicRise = 1'000'000;

// Two of the names end in a comma, which closes them off before "who offers you" in NuclearPitch.
// Its roll of Rnd(5) must match the number of names here.
constexpr std::array<std::string_view, 5> kTraders = {"a sleazy trader", "Bauk'ar de Gorash,", "Torras Ysarr,",
                                                      "a well dressed trader", "Diku Mudd"};

// One weapon on sale. TryOffer takes the same steps for each row, and `bit` both marks the weapon
// in the empire's flags and picks its price and question.
struct Offer {
    Setting resource;
    std::uint16_t bit;
    int agentFactor;  // the chance grows with agents x factor per planet
    const char* screen;
    void (*pitch)(OutputStream&);
    const char* unaffordable;
    const char* bought;
};

void NuclearPitch(OutputStream& out)
{
    out << "You are approached by " << kTraders[static_cast<std::size_t>(Rnd(5))] << " who offers you a "
        << kWeaponColor << "Nuclear Bomb" << NormalColor << "!\n";
}

void ChemicalPitch(OutputStream& out)
{
    out << "A well-dressed trader approaches you and offers to sell a megaton of " << kWeaponColor
        << "Chemicals" << NormalColor << " for chemical warfare.\n";
}

void PsionicPitch(OutputStream& out)
{
    out << "A well-known smuggler approaches you and offers to sell a one-pound " << kWeaponColor
        << "Psionic Bomb" << NormalColor << " to you.\n";
}

// A further row would need its own branch in PriceOf and Question, since both treat a bit that is
// neither nuclear nor chemical as the psionic bomb.
const std::array<Offer, 3> kOffers = {{
    {Setting::AttacksNuclear, kWeaponNuclear, 2, "Nuclear", NuclearPitch, "But you can't afford it right now.",
     "You have bought one nuclear bomb from the underground trading market."},
    {Setting::AttacksChemical, kWeaponChemical, 2, "Chemical", ChemicalPitch, "But you can't afford it.",
     "You have bought one barrel of chemicals from the underground trading market."},
    {Setting::AttacksPsionic, kWeaponPsionic, 4, "Psionic", PsionicPitch, "You tell him that you cannot afford it.",
     "You have bought a psionic bomb from the smuggler."},
}};

Wide PriceOf(const Offer& offer)
{
    if (offer.bit == kWeaponNuclear)
        return kNuclearPrice;
    if (offer.bit == kWeaponChemical)
        return kChemicalPrice;
    // This price is kept in the galaxy state, so one empire's purchase changes what the next one
    // is asked.
    return Galaxy().psionicBombPrice;
}

std::string Question(const Offer& offer, Wide price)
{
    // The two fixed prices are spelled out in these texts, so a change to kNuclearPrice or
    // kChemicalPrice must be made here as well.
    if (offer.bit == kWeaponNuclear)
        return "Buy a nuclear bomb for 3,000,000 credits";
    if (offer.bit == kWeaponChemical)
        return "Buy a barrel of chemicals for 1,000,000 credits";
    return "Buy a psionic bomb for " + NumberWithSeparators(price, ThousandsSeparator()) + " credits";
}

// Takes cash first and the rest from the bank; TryOffer has already checked that the price is
// covered. At a price of 3,000,000 with 1,200,000 in cash and 2,000,000 banked, 1,800,000 is
// lacking and the bank keeps 200,000.
void Pay(Empire& e, Wide price)
{
    const Wide lacking = price - e.money;
    if (lacking > 0) {
        e.money = 0;
        e.bank -= lacking;
    } else {
        e.money -= price;
    }
}

void Buy(Empire& e, const Offer& offer, Wide price, OutputStream& out)
{
    // Money withdrawn for the purchase is spent at once, so it is taken
    // from the bank directly: passing it through `money` could cut it off
    // at the money limit.
    const bool fromBank =
        e.bank >= price && AskYesNo("Withdraw funds from the bank for this purchase", Enter::MeansYes);
    e.weaponFlags |= offer.bit;
    out << offer.bought << '\n';
    if (fromBank)
        e.bank -= price;
    else
        Pay(e, price);
    // The next psionic bomb costs three times this price plus a million, held to 32 bits:
    // 1,000,000 becomes 4,000,000 and then 13,000,000.
    if (offer.bit == kWeaponPsionic)
        Galaxy().psionicBombPrice = Clamp32(Add(Mul(price, 3), kPsionicRise));
}

void TryOffer(Empire& e, const Offer& offer, OutputStream& out)
{
    if (!Resource(offer.resource).AsBool() || (e.weaponFlags & offer.bit) != 0 || e.year < 1)
        return;
    // With 400 agents, factor 2 and 200 planets this is 800 / 400 = 2, so a roll below 2 out of 20
    // brings the trader. A chance of 0 never does, and the added 200 keeps the divisor above zero
    // for an empire without planets.
    const Wide chance = Div(Mul(e.covertAgents, offer.agentFactor), Wide{e.TotalPlanets()} + 200);
    if (Rnd(20) >= chance)
        return;
    if (OneIn(3))
        OfferScreen(offer.screen);
    offer.pitch(out);
    const Wide price = PriceOf(offer);
    if (e.money < price && Wide{e.money} + e.bank < price) {
        out << offer.unaffordable << '\n';
        return;
    }
    if (AskYesNo(Question(offer, price), Enter::NotAnAnswer))
        Buy(e, offer, price, out);
}

} // namespace

void ArmsTraders(Empire& e, OutputStream& out)
{
    // The offers come in table order, and money spent on one is gone when the next is weighed.
    for (const Offer& offer : kOffers)
        TryOffer(e, offer, out);
}

} // namespace qel
