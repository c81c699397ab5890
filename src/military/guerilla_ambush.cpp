/*
 * Fights a soldiers-only raid whose result decides whether the attacker stays hidden. The
 * questions produce an order, which is later cut to the soldiers still held and rechecked against
 * the target. The rounds then run on a separate fight record, so both empires keep their starting
 * numbers until the losses are taken. A score above 0 leads to the quiet ending; 0 or below brings
 * penalties, a report to the victim and a news line.
 */
#include "military/guerilla_ambush.h"

#include <algorithm>
#include <optional>

#include "diplomacy/treaty_queries.h"
#include "empire/event_lines.h"
#include "messages/news_stream.h"
#include "messages/report.h"
#include "messages/report_out.h"
#include "military/attack_effects.h"
#include "military/attack_rules.h"
#include "storage/galaxy/galaxy_state.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"

namespace qel {

namespace {

// Forces above this roll as if they were exactly 30,000, so 60,000 soldiers have no better odds
// than 30,000, though their size still counts in the losses.
constexpr std::int32_t kDrawCeiling = 30'000;

std::int32_t Draw(std::int32_t n) { return Rnd(std::min(n, kDrawCeiling)); }

// Left draw first, then the right.
bool Below(std::int32_t left, std::int32_t right)
{
    // A separate statement fixes the order of the draws, which C++ leaves open for the two sides
    // of a comparison. Draws from 10,000 and 30,000 make this true about five times in six.
    const std::int32_t l = Draw(left);
    return l < Draw(right);
}

struct Losses {
    std::int32_t attacker = 0;
    std::int32_t target = 0;
};

// The attacker loses what fell; the target a third of its fallen, never
// below none.
Losses TakeLosses(Empire& attacker, Empire& target, const AmbushFight& fight, std::int32_t sentAtStart)
{
    // The last loss can carry the sent force below 0, which counts here as nobody left.
    const std::int32_t left = std::max(fight.sent, 0);
    const std::int32_t lost = std::min(sentAtStart - left, std::max(attacker.soldiers, 0));
    attacker.soldiers -= lost;
    ++attacker.attacksToday;
    const std::int64_t before = target.soldiers;
    // With 1,000 soldiers and defenders ending at -40, 1,040 count as fallen; a third is 346, so
    // 654 remain. The limit at 0 matters when a small garrison is overshot by far.
    const std::int64_t after = std::max<std::int64_t>(before - (before - fight.defenders) / 3, 0);
    target.soldiers = static_cast<std::int32_t>(after);
    return {lost, static_cast<std::int32_t>(before - after)};
}

// A secret success only adds to the score; a score still below 0 from the
// years of protection stays below 0.
bool Succeed(Empire& attacker, Empire& target, int w)
{
    AddToStock(attacker.score, std::int64_t{10} * w);
    ClampPercent(attacker.effectiveness, -10);
    ClampPercent(target.effectiveness, -5);
    // At kUnderCoup or above there is no draw and no change. Below it, half the successes raise
    // the insurgency, and the result tells the caller to announce riots.
    if (target.insurgency < kUnderCoup && Rnd(2) == 0) {
        ++target.insurgency;
        return true;
    }
    return false;
}

void Expose(Empire& attacker, Empire& target, int w, std::int32_t targetLoss)
{
    ClampPercent(attacker.effectiveness, 2 * w);
    const std::int64_t penalty = Rnd(200) + 220;
    // As w is 0 or below, the second part adds to the penalty: 220 to 419 points at w = 0, 300 to
    // 499 at w = -2.
    ClampScore(attacker.score, -penalty + std::int64_t{40} * w);
    DissolveTreaty(attacker, target);
    {
        ReportOut report(target.empireNumber, kBattlesFile);
        report << ColorPair(15) << attacker.Name() << NormalColor
               << " attempted a secret guerilla invasion of your empire!" << "  You lost " << ColorPair(11)
               << targetLoss << NormalColor << " soldiers defending.";
    }
    TheNews() << ColorPair(15) << attacker.Name() << NormalColor << " attempted a guerilla invasion of "
              << ColorPair(9) << target.Name() << NormalColor << ".\n";
}

void TellAttacker(const Empire& target, std::int32_t lost, int w, bool riots, OutputStream& out)
{
    out << NormalColor << "You lost " << ColorPair(11) << lost << NormalColor << " soldiers.\n";
    if (w > 0)
        out << "You have weakened the enemy without revealing your identity.\n";
    else
        out << "Your immoral acts have been discovered and reported to " << ColorPair(11) << target.Name()
            << NormalColor << ".\n";
    if (riots)
        out << "Riots break out in your opponent's empire due to your ambush.\n";
}

} // namespace

void FightAmbush(AmbushFight& f, OutputStream& out)
{
    out << ColorPair(13);
    while (f.sent > f.threshold && f.defenders > 0 && f.rounds < kMaxAmbushRounds) {
        // The three steps use numbers already changed in this round. If all succeed with 5,000
        // against 3,000, the attackers lose 11 and then 10, and the defenders lose 4,979 / 100 + 1
        // = 50. The added 1 makes even tiny forces shrink.
        if (Below(f.sent, f.defenders))
            f.sent -= f.defenders / 300 + 1;
        if (Below(f.sent, f.sent))
            f.sent -= f.sent / 500 + 1;
        if (Below(f.defenders, f.sent))
            f.defenders -= f.sent / 100 + 1;
        ++f.rounds;
        out << "x";
    }
    out << NormalColor << "\n";
}

int AmbushOutcome(const AmbushFight& f)
{
    // Scores run from -2 to 2, and a side exactly at its limit counts nothing. Both sides still
    // standing when the rounds run out gives 1 - 1 = 0, which exposes the attacker.
    int w = 0;
    w += f.sent > f.threshold ? 1 : 0;
    w -= f.sent < f.threshold ? 1 : 0;
    w -= f.defenders > 0 ? 1 : 0;
    w += f.defenders < 0 ? 1 : 0;
    return w;
}

std::optional<AmbushOrder> AskAmbush(Empire& attacker, Empire& target, OutputStream& out)
{
    AmbushOrder order{SeenIn(target), 0, 0};
    if (!CheckAttackAllowed(attacker, target, out))
        return std::nullopt;
    out << NormalColor << "You have " << ColorPair(11) << attacker.soldiers << NormalColor << " soldiers.\n";
    order.soldiers = AskForces(out, "How many soldiers to send?  ", attacker.soldiers);
    // The first answer is the limit for this one, so the order of the questions matters. A 0 here
    // makes ApplyAmbush abort.
    order.withdrawAfter = AskForces(out, "Withdraw after loss of how many soldiers?  ", order.soldiers);
    return order;
}

bool ApplyAmbush(Empire& attacker, const AmbushOrder& order, int turnsPerInterval, OutputStream& out)
{
    // The attacker's soldiers as they stand after the answers, which
    // another node's attack may have changed.
    const std::int32_t sent = std::min(order.soldiers, std::max(attacker.soldiers, 0));
    if (sent == 0 || order.withdrawAfter == 0) {
        out << ColorPair(12) << "ABORTED" << NormalColor << "\n";
        return false;
    }
    Empire* target = RecheckAttack(attacker, order.target, turnsPerInterval, out);
    if (target == nullptr)
        return false;
    // Sending 1,000 and withdrawing after 300 gives a threshold of 700. If only 200 soldiers are
    // left to send, it becomes 0 and they fight to the end. Against a target without soldiers no
    // round is fought and the outcome is 1.
    AmbushFight fight{sent, std::max(sent - order.withdrawAfter, 0), target->soldiers, 0};
    if (fight.threshold == 0)
        out << NormalColor << "A battle to the death...\n";
    FightAmbush(fight, out);
    const int w = AmbushOutcome(fight);
    if (Rnd(13) == 0)
        OfferScreen("Guerilla");
    // Taken before the outcome is applied, because Expose tells the victim how many soldiers it
    // lost.
    const Losses losses = TakeLosses(attacker, *target, fight, sent);
    bool riots = false;
    if (w > 0)
        riots = Succeed(attacker, *target, w);
    else
        Expose(attacker, *target, w, losses.target);
    TellAttacker(*target, losses.attacker, w, riots, out);
    return true;
}

bool GuerillaAmbush(Empire& attacker, Empire& target, OutputStream& out)
{
    const std::optional<AmbushOrder> order = AskAmbush(attacker, target, out);
    return order && ApplyAmbush(attacker, *order, Galaxy().turnsPerInterval, out);
}

} // namespace qel
