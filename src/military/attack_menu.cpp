#include "military/attack_menu.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "config/resource.h"
#include "config/settings.h"
#include "config/text.h"
#include "economy/bank.h"
#include "empire/empire_table.h"
#include "military/attack_rules.h"
#include "military/conventional_attack.h"
#include "military/guerilla_ambush.h"
#include "military/pirate_raid.h"
#include "military/pirate_spy.h"
#include "military/special_weapons.h"
#include "screens/empire_chooser.h"
#include "screens/menu.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/galaxy/system_record.h"
#include "terminal/output_stream.h"

namespace qel {

namespace {

const MenuColors kAttackColors{14, 4, 12, 15, 7, 7, 7, 7, 7, 7};
constexpr int kBankItem = 99;
constexpr char kBankKey = 'V';

using EmpireAttack = bool (*)(const Player& player, Empire& attacker, Empire& target, OutputStream& out);

bool Invade(const Player&, Empire& attacker, Empire& target, OutputStream& out)
{
    return ConventionalAttack(attacker, target, out);
}

bool Ambush(const Player&, Empire& attacker, Empire& target, OutputStream& out)
{
    return GuerillaAmbush(attacker, target, out);
}

// The kinds of attack in menu order, each offered by its switch or, for
// the special weapons, while the empire holds one. The pirate raid and the
// spy mission have no target empire.
struct AttackKind {
    std::string_view text;
    std::optional<Setting> resource;  // the switch that offers it, if any
    std::uint16_t weapon;    // the weapon that offers it when no switch
    EmpireAttack run;        // null for the pirate missions
};

constexpr int kPirateRaid = 2;
constexpr int kPirateSpy = 3;

const AttackKind kAttackKinds[] = {
    {"Conventional Invasion", Setting::AttacksConventional, 0, Invade},
    {"Guerilla Ambush", Setting::AttacksGuerilla, 0, Ambush},
    {"Pirate Raid", Setting::AttacksPirateRaid, 0, nullptr},
    {"Spy on Pirates", Setting::AttacksPirateSpy, 0, nullptr},
    {"Nuclear Offensive", std::nullopt, kWeaponNuclear, NuclearOffensive},
    {"Chemical Warfare", std::nullopt, kWeaponChemical, ChemicalWarfare},
    {"Psionic Attack", std::nullopt, kWeaponPsionic, PsionicAttack},
};
constexpr int kAttackKindCount = static_cast<int>(std::size(kAttackKinds));

bool Offered(const AttackKind& kind, const Empire& attacker)
{
    if (!kind.resource)
        return (attacker.weaponFlags & kind.weapon) != 0;
    return Resource(*kind.resource).AsBool();
}

// Adds the offered kinds with the digits 1, 2, ... as hot-keys (id = the
// kind's index) and the bank shortcut; false when no attack is offered.
bool BuildMenu(Menu& menu, const Empire& attacker)
{
    char digit = '1';
    for (int i = 0; i < kAttackKindCount; ++i)
        if (Offered(kAttackKinds[i], attacker))
            (void)menu.AddItem(kAttackKinds[i].text, digit++, i);
    (void)menu.AddItem("", kBankKey, kBankItem);
    return digit != '1';
}

int PresetChoice(const Menu& menu, int& key)
{
    const int preset = key;
    key = 0;
    if (preset <= 0 || preset >= 256)
        return kMenuQuit;
    const char upper = ToUpper(static_cast<char>(preset));
    for (int i = 0; i < menu.ItemCount(); ++i)
        if (!menu.Item(i).Hidden() && menu.Item(i).HotKey() == upper)
            return menu.Item(i).Id();
    return kMenuQuit;
}

enum class Ending { Attacked, Refused, Again };

// The target chooser and the attack, until one is carried out or the ruler
// chooses no target.
Ending AttackAnEmpire(Player& player, Empire& attacker, const AttackKind& kind, OutputStream& out)
{
    if (AttackLimitReached(attacker, Galaxy().turnsPerInterval, out))
        return Ending::Refused;
    out << ColorPair(14) << "Attack Empire:\n" << NormalColor;
    for (;;) {
        const int slot = ChooseEmpire(AttackTargets(Empires(), attacker.empireNumber));
        if (slot < 0)
            return Ending::Again;
        Empire& target = Empires()[static_cast<std::size_t>(slot)];
        if (kind.run(player, attacker, target, out)) {
            if (target.TotalPlanets() <= 0)
                AnnounceWipedOut(attacker, target);
            return Ending::Attacked;
        }
    }
}

} // namespace

bool AttackMenu(Empire& attacker, Player& player, int key, OutputStream& out)
{
    for (;;) {
        Menu menu("Attack", "Attack Options", kAttackColors);
        if (!BuildMenu(menu, attacker))
            return false;
        int id = PresetChoice(menu, key);
        if (id == kMenuQuit)
            id = menu.Run(MenuDisplay::Full);
        if (id == kMenuQuit)
            return false;
        if (id == kBankItem) {
            VisitBank(attacker, BankTermsOf(Galaxy(), System()), out);
            continue;
        }
        if (id == kPirateRaid) {
            if (PirateRaid(attacker, out))
                return true;
            continue;
        }
        if (id == kPirateSpy) {
            SpyOnPirates();
            return true;
        }
        switch (AttackAnEmpire(player, attacker, kAttackKinds[id], out)) {
        case Ending::Attacked: return true;
        case Ending::Refused: return false;
        case Ending::Again: break;
        }
    }
}

} // namespace qel
