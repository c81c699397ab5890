#pragma once
// Help topics and the two topic menus. Longer explanations live in the
// sysop's topic files "Text/Topics.HLP" and "Text/VXTopics.HLP" (both
// optional, the first one wins), found by key: "reset-new-player",
// "QEL-command-line-options", "bulletin-Rules" and so on.
#include <string>
#include <string_view>

#include "screens/menu.h"

namespace qel {

inline constexpr const char* kTopicsFile = "Text/Topics.HLP";
inline constexpr const char* kMoreTopicsFile = "Text/VXTopics.HLP";

// Writes every topic with `key` from one file to the caller; how many were
// written (0 when the file is missing).
int ShowTopicFile(const std::string& file, std::string_view key);

// Writes the topic from the first topic file that has it. When neither has
// it, tells the caller "Text for <key> not found." and answers false.
bool ShowHelp(std::string_view key);
// The topic group + "-" + name.
bool ShowHelp(std::string_view group, std::string_view name);

// Lists the names of a topic group as a numbered menu and shows the topics
// the caller picks, until Enter.
void TopicMenu(std::string menuName, String title, const MenuColors& colors, std::string_view group);

// The "Bulletins" menu of the "bulletin" group and the "Help" menu of the
// "help" group (the extra help of the main and operations menus, and of the
// program's HELP run).
void ShowBulletins();
void ShowExtraHelp();

} // namespace qel
