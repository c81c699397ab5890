/*
 * Shows texts from the sysop's two topic files, either by key or through a numbered menu of one
 * topic group. TopicMenu gathers the group's names, numbers them from 1, and turns the chosen
 * number back into a name, which ShowHelp joins to the group to form the key. The files are read
 * again at each lookup, so nothing is kept between calls.
 */
#include "screens/help.h"

#include "platform/files.h"
#include "screens/topic_file.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/prompts.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

// A topic file's contents; nothing for a file that cannot be read. Sysop
// files are found whatever the case of their names.
std::optional<std::string> ReadTopicFile(const std::string& file)
{
    std::string contents;
    if (ReadSysopFile(FindNoCase(file), contents, kTextFileLimit) != FileError::None)
        return std::nullopt;
    return contents;
}

std::vector<String> GroupNames(std::string_view group)
{
    // Both files add to the same list, and a file that cannot be read is skipped, so either may be
    // absent.
    std::vector<String> names;
    for (const char* file : {kTopicsFile, kMoreTopicsFile})
        if (auto contents = ReadTopicFile(file))
            CollectTopicNames(*contents, group, names);
    return names;
}

// The topic menu of the names, one numbered item each; only the first 128
// names fit into a menu.
int FillTopicMenu(Menu& menu, const std::vector<String>& names)
{
    int count = 0;
    for (const String& name : names) {
        // Label and id are the position plus one. The item has no hot-key, because TopicMenu reads
        // a number instead of a key.
        MenuItem* item = menu.AddItem(std::to_string(count + 1), '\0', count + 1);
        if (!item)
            break;
        item->AddTextValue(name);
        ++count;
    }
    // Up to 19 names stand in a single column; from 20 on as many as ten are allowed.
    menu.SetMaxColumns(names.size() < 20 ? 1 : 10);
    return count;
}

} // namespace

int ShowTopicFile(const std::string& file, std::string_view key)
{
    const auto contents = ReadTopicFile(file);
    // A missing file and a file without the key both give 0, which lets ShowHelp treat them alike.
    if (!contents)
        return 0;
    const std::vector<String> bodies = TopicBodies(*contents, key);
    OutputStream& out = Caller();
    for (const String& body : bodies)
        for (char c : body)
            out.PutChar(c);
    return static_cast<int>(bodies.size());
}

bool ShowHelp(std::string_view key)
{
    // The second file is read only when the first wrote nothing, so a key found in both is shown
    // from the first alone.
    if (ShowTopicFile(kTopicsFile, key) > 0 || ShowTopicFile(kMoreTopicsFile, key) > 0)
        return true;
    Caller() << "Text for " << key << " not found.\n";
    return false;
}

bool ShowHelp(std::string_view group, std::string_view name)
{
    return ShowHelp(String(group) + "-" + String(name));
}

void TopicMenu(std::string menuName, String title, const MenuColors& colors, std::string_view group)
{
    const std::vector<String> names = GroupNames(group);
    Menu menu(std::move(menuName), std::move(title), colors);
    const int count = FillTopicMenu(menu, names);
    // Quit is the number after the last topic: with 5 topics Enter gives 6, and 1 to 5 select
    // names[0] to names[4]. It builds on the number of items added, not on the number of names, so
    // names that did not fit cannot be picked.
    const std::int64_t quit = count + 1;
    OutputStream& out = Caller();
    for (;;) {
        menu.Draw();
        out << NormalColor << "(0=Relist; Enter=Quit)  ";
        Keys().SetDefaultNumber(quit);
        Keys().SetMaxNumber(quit);
        const std::int64_t chosen = ReadNumber(quit);
        if (chosen == quit || chosen < 0)
            return;
        if (chosen == 0)
            continue;
        out << NormalColor;
        ShowHelp(group, names[static_cast<std::size_t>(chosen - 1)]);
        Pause();
    }
}

void ShowBulletins()
{
    TopicMenu("Bulletins", "Available Bulletins", {15, 1, 1, 15, 15, 7, 7, 7, 7, 7}, "bulletin");
}

void ShowExtraHelp()
{
    TopicMenu("Help", "Extra Help", {15, 4, 4, 15, 15, 7, 7, 7, 7, 7}, "help");
}

} // namespace qel
