#include "sysop/game_reset.h"

#include <string>

#include "config/resource.h"
#include "config/settings.h"
#include "empire/empire_table.h"
#include "galaxy/galaxy.h"
#include "military/pirate_team.h"
#include "platform/files.h"
#include "storage/galaxy/system_record.h"
#include "sysop/default_texts.h"
#include "sysop/old_game_files.h"
#include "sysop/reset_settings.h"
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

void AskSettings(GalaxyRecord& galaxy, SysopAnswers& answers)
{
    for (const ResetSetting& setting : ResetSettings()) {
        if (setting.helpTopic != nullptr)
            answers.Help(setting.helpTopic);
        std::int64_t answer = 0;
        if (setting.form == SettingForm::YesNo)
            answer = answers.YesNo(setting.question, Enter::MeansYes, setting.defaultAnswer != 0) ? 1 : 0;
        else
            answer = answers.Setting(setting.question, setting.min, setting.max, setting.defaultAnswer);
        StoreSetting(setting, galaxy, answer);
    }
}

void ResetPirates(SysopAnswers& answers)
{
    for (int team = 1; team <= kPirateTeams; ++team)
        ResetPirateTeam(team);
    if (answers.YesNo("Would you like new pirate names", Enter::MeansYes, true))
        for (PirateTeam& team : PirateTeams())
            team.SetName("");
}

// The day of play a tournament question gives; a question left without an
// answer (no input came) keeps the day as it was.
void AskDayOfPlay(SysopAnswers& answers, const char* question, DateTime unattended, DateTime& day)
{
    Caller() << question;
    const DateTime answer = answers.Date(unattended);
    if (answer != 0)
        day = answer;
}

} // namespace

void SetUpSystem(SysopAnswers& answers)
{
    CreateGameDirectories(true);
    (void)CopyDefaultTexts();
    SystemRecord& system = System();
    const std::string oldSysop(system.SysopName());
    const std::string oldBbs(system.BbsName());
    system.SetDefaults();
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
    const String name = ChooseGalaxyName(answers);
    if (name.empty()) {
        Caller() << "The galaxy was not created.\n";
        return 0;
    }
    if (!answers.YesNo("Are you sure you want to reset the game", Enter::MeansNo, true))
        return 0;
    if (!WriteEmptyGalaxy()) {
        Caller() << "The new game could not be written; see SYSOP.LOG.\n";
        return 0;
    }
    const bool opened = OpenGalaxy() > 0;
    Galaxy().SetName(name);
    AskResetSettings(Galaxy(), answers);
    if (opened)
        CloseGalaxy();
    return opened ? 1 : 0;
}

void SetUpTournament(SysopAnswers& answers)
{
    Caller() << "Tournament setup\n";
    if (ResetGame(answers) != 1)
        return;
    const bool opened = OpenGalaxy() > 0;
    GalaxyRecord& galaxy = Galaxy();
    AskDayOfPlay(answers, "\nEnter the date that users can start playing:  ", Today(),
                 galaxy.firstDayOfPlay);
    AskDayOfPlay(answers, "\nEnter the last date that users can play:      ", Today(),
                 galaxy.lastDayOfPlay);
    if (opened)
        CloseGalaxy();
}

void ChangeSystemNames(SysopAnswers& answers)
{
    Caller() << "Change names\n";
    SystemRecord& system = System();
    const String sysop = AskSystemName(answers, "Sysop: ", system.SysopName());
    if (!sysop.empty())
        system.SetSysopName(sysop);
    const String bbs = AskSystemName(answers, "BBS:   ", system.BbsName());
    if (!bbs.empty())
        system.SetBbsName(bbs);
    const String name = AskGalaxyName(answers);
    if (name.empty()) {
        Caller() << "The name was not changed.\n";
        return;
    }
    const bool opened = OpenGalaxy() > 0;
    Galaxy().SetName(name);
    AskResetSettings(Galaxy(), answers);
    if (opened)
        CloseGalaxy();
}

void AskResetSettings(GalaxyRecord& galaxy, SysopAnswers& answers)
{
    const bool localOnly = Resource(Setting::SystemLocalOnly).AsBool();
    galaxy.localOnlyFlags = localOnly ? 1 : 0;
    CreateGameDirectories(false);
    // The questions below show their help topics.
    (void)CopyDefaultTexts();
    if (localOnly)
        Caller() << "This game is configured for LOCAL PLAY ONLY.\n\n"
                 << "You will be able to play an unlimited number of turns.\n";
    AskSettings(galaxy, answers);
    DeleteDailyNews();
    WriteResetNews();
    EmptyOldGameStreams();
    ResetPirates(answers);
}

} // namespace qel
