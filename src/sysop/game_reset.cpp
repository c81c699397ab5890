#include "sysop/game_reset.h"

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "military/pirate_team.h"
#include "platform/files.h"
#include "storage/galaxy/system_record.h"
#include "sysop/default_texts.h"
#include "sysop/nobody_plays.h"
#include "sysop/old_game_files.h"
#include "sysop/reset_settings.h"
#include "sysop/with_galaxy.h"
#include "terminal/caller.h"
#include "terminal/output_colors.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

constexpr int kNameLength = 63;
constexpr int kSystemNameAnswerLength = 64;

void CreateGameDirectories(bool withNews)
{
    (void)MakeDirectories("Data");
    (void)MakeDirectories("Backup");
    if (withNews)
        (void)MakeDirectories("NEWS");
}

String AskSystemName(SysopAnswers& answers, const char* label, std::string_view unattended)
{
    Caller() << ColorPair(10) << label;
    return answers.Line(kSystemNameAnswerLength, unattended);
}

String AskGalaxyName(SysopAnswers& answers)
{
    Caller() << NormalColor << "Enter the name of your galaxy:\n> ";
    return answers.Line(kNameLength, kUnattendedGalaxyName);
}

// Asks for a name until the sysop confirms one; empty when none was given.
String ChooseGalaxyName(SysopAnswers& answers)
{
    // No asks for the name again; an empty name ends the loop at once, without a confirmation.
    for (;;) {
        String name = AskGalaxyName(answers);
        if (name.empty())
            return name;
        Caller() << "Name your galaxy " << EmpireColor() << name << NormalColor;
        if (answers.YesNo("", Enter::MeansYes, true))
            return name;
    }
}

// Every slot empty and the fresh records written, so that the next open
// finds the new game.
[[nodiscard]] bool WriteEmptyGalaxy()
{
    CreateGameDirectories(false);
    Galaxy().SetDefaults();
    for (Empire& empire : Empires())
        empire.Reset(-1);
    return SaveGalaxy();
}

// The rules of a new game as the sysop answered them, stored only once
// every question is answered.
struct GameRules {
    bool localOnly = false;
    std::vector<std::int64_t> answers;  // one a row of ResetSettings()
    bool newPirateNames = true;
};

std::int64_t AskRule(const ResetSetting& setting, SysopAnswers& answers)
{
    if (setting.helpTopic != nullptr)
        answers.Help(setting.helpTopic);
    if (setting.form == SettingForm::YesNo)
        return answers.YesNo(setting.question, Enter::MeansYes, setting.defaultAnswer != 0) ? 1 : 0;
    return answers.Setting(setting.question, setting.min, setting.max, setting.defaultAnswer);
}

// The reset questions; nothing is stored yet.
GameRules AskResetSettings(SysopAnswers& answers)
{
    GameRules rules;
    rules.localOnly = Resource(Setting::SystemLocalOnly).AsBool();
    CreateGameDirectories(false);
    // The questions below show their help topics.
    (void)CopyDefaultTexts();
    if (rules.localOnly)
        Caller() << "This game is configured for LOCAL PLAY ONLY.\n\n"
                 << "You will be able to play an unlimited number of turns.\n";
    for (const ResetSetting& setting : ResetSettings())
        rules.answers.push_back(AskRule(setting, answers));
    rules.newPirateNames = answers.YesNo("Would you like new pirate names", Enter::MeansYes, true);
    return rules;
}

// The rules stored and the old game's news, streams and pirates cleared.
void ApplyResetSettings(GalaxyRecord& galaxy, const GameRules& rules)
{
    galaxy.localOnlyFlags = rules.localOnly ? 1 : 0;
    const std::span<const ResetSetting> settings = ResetSettings();
    for (std::size_t row = 0; row < settings.size() && row < rules.answers.size(); ++row)
        StoreSetting(settings[row], galaxy, rules.answers[row]);
    DeleteDailyNews();
    WriteResetNews();
    EmptyOldGameStreams();
    for (int team = 1; team <= kPirateTeams; ++team)
        ResetPirateTeam(team);
    if (rules.newPirateNames)
        for (PirateTeam& team : PirateTeams())
            team.SetName("");
}

// A new game as the sysop confirmed it.
struct ResetOrder {
    String galaxyName;
    GameRules rules;
};

std::optional<ResetOrder> AskReset(SysopAnswers& answers)
{
    String name = ChooseGalaxyName(answers);
    if (name.empty()) {
        Caller() << "The galaxy was not created.\n";
        return std::nullopt;
    }
    if (!answers.YesNo("Are you sure you want to reset the game", Enter::MeansNo, true))
        return std::nullopt;
    return ResetOrder{std::move(name), AskResetSettings(answers)};
}

// 1 when the new game was written, 0 when a caller joined while the sysop
// answered or the game could not be written.
int ApplyReset(const ResetOrder& order)
{
    if (!NobodyPlays())
        return 0;
    if (!WriteEmptyGalaxy()) {
        Caller() << "The new game could not be written; see SYSOP.LOG.\n";
        return 0;
    }
    return WithGalaxy([&order] {
        Galaxy().SetName(order.galaxyName);
        ApplyResetSettings(Galaxy(), order.rules);
    }) ? 1 : 0;
}

// The day of play a tournament question gives; 0 for a question left
// without an answer (no input came), which keeps the day as it was.
DateTime AskDayOfPlay(SysopAnswers& answers, const char* question)
{
    Caller() << question;
    return answers.Date(Today());
}

void SetDayOfPlay(DateTime answer, DateTime& day)
{
    if (answer != 0)
        day = answer;
}

// A name left empty stays as it was.
void SetSystemNames(const String& sysop, const String& bbs)
{
    SystemRecord& system = System();
    if (!sysop.empty())
        system.SetSysopName(sysop);
    if (!bbs.empty())
        system.SetBbsName(bbs);
}

} // namespace

void SetUpSystem(SysopAnswers& answers)
{
    CreateGameDirectories(true);
    (void)CopyDefaultTexts();
    SystemRecord& system = System();
    // Copied into strings because SetDefaults below overwrites the record they come from.
    const std::string oldSysop(system.SysopName());
    const std::string oldBbs(system.BbsName());
    system.SetDefaults();
    // A record without a sysop name falls back on "Sysop" in an unattended run; otherwise the name
    // already there carries over.
    const String sysop =
        AskSystemName(answers, "\nSysop: ", oldSysop.empty() ? kUnattendedSysopName : oldSysop);
    const String bbs = AskSystemName(answers, "BBS:   ", oldBbs.empty() ? kUnattendedBbsName : oldBbs);
    system.SetDefaults();
    system.SetSysopName(sysop);
    system.SetBbsName(bbs);
    system.SetBankName(kBankName);
    Caller() << NormalColor;
}

int ResetGame(SysopAnswers& answers)
{
    const std::optional<ResetOrder> order = AskReset(answers);
    return order ? ApplyReset(*order) : 0;
}

void SetUpTournament(SysopAnswers& answers)
{
    Caller() << "Tournament setup\n";
    const std::optional<ResetOrder> order = AskReset(answers);
    if (!order)
        return;
    const DateTime first = AskDayOfPlay(answers, "\nEnter the date that users can start playing:  ");
    const DateTime last = AskDayOfPlay(answers, "\nEnter the last date that users can play:      ");
    if (ApplyReset(*order) != 1)
        return;
    (void)WithGalaxy([first, last] {
        SetDayOfPlay(first, Galaxy().firstDayOfPlay);
        SetDayOfPlay(last, Galaxy().lastDayOfPlay);
    });
}

void ChangeSystemNames(SysopAnswers& answers)
{
    Caller() << "Change names\n";
    const SystemRecord& system = System();
    const String sysop = AskSystemName(answers, "Sysop: ", system.SysopName());
    const String bbs = AskSystemName(answers, "BBS:   ", system.BbsName());
    const String name = AskGalaxyName(answers);
    std::optional<GameRules> rules;
    if (name.empty())
        Caller() << "The name was not changed.\n";
    else
        rules = AskResetSettings(answers);
    if (!NobodyPlays())
        return;
    SetSystemNames(sysop, bbs);
    if (!rules)
        return;
    (void)WithGalaxy([&name, &rules] {
        Galaxy().SetName(name);
        ApplyResetSettings(Galaxy(), *rules);
    });
}

} // namespace qel
