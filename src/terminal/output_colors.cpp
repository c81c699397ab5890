/*
 * Reads the game's colours, the menu brackets and an optional translation table from the
 * resources. LoadTranslationAndColors fills the single OutputColors object that TheOutputColors
 * hands out, so later calls of NumberColor and its companions see the loaded values.
 */
#include "terminal/output_colors.h"

#include "config/resource.h"
#include "config/text.h"
#include "config/translation.h"
#include "platform/files.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// The present value serves as the default, so a missing resource changes nothing. The background
// is not configurable and stays as it was.
void ReadColor(const char* name, ColorPair& color)
{
    color.foreground = static_cast<int>(ResourceKey(name, color.foreground).AsInt());
}

void ReadBracket(const char* name, const char* builtIn, char& bracket)
{
    String value = ResourceKey(name, builtIn).AsText();
    if (!value.empty())
        bracket = value[0];
}

} // namespace

OutputColors& TheOutputColors()
{
    static OutputColors colors;
    return colors;
}

void LoadTranslationAndColors()
{
    String path = ResourceKey("Output.TranslationFile", "").AsText();
    // Without a path, both the table and the hook stay as they are.
    if (!path.empty()) {
        std::string text;
        (void)ReadSysopFile(FindNoCase(path), text, kTextFileLimit);
        std::vector<String> errors;
        TheTranslationTable() = ParseTranslationText(text, errors);
        for (const String& error : errors)
            Local() << error;
        SetTranslationHook(TranslateForOutput);
    }
    OutputColors& colors = TheOutputColors();
    // The defaults here are square brackets, so the angle brackets of the struct hold only until
    // the first load.
    ReadBracket("Output.LeftBracket", "[", colors.menuLeftBracket);
    ReadBracket("Output.RightBracket", "]", colors.menuRightBracket);
    ReadColor("Output.Number.Color", colors.number);
    ReadColor("Output.Bracket.Color", colors.bracket);
    ReadColor("Output.Bold.Color", colors.bold);
    ReadColor("Output.Empire.Color", colors.empire);
}

} // namespace qel
