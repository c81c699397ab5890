/*
 * Overwrites one shared set of colours and menu brackets in place from the resources and, when a
 * translation file is named, fills the translation table before hooking it into the output.
 */
#include "terminal/output_colors.h"

#include "config/resource.h"
#include "config/settings.h"
#include "config/text.h"
#include "config/translation.h"
#include "platform/files.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/user_stream.h"

namespace qel {

namespace {

// "Output.<what>.Color"; without it the colour stays as it is.
void ReadColor(std::string_view what, ColorPair& color)
{
    // Only the foreground changes; the background stays kKeepBackground, so coloured text keeps
    // the background already in force.
    color.foreground = static_cast<int>(ResourceOr(Setting::OutputColor, color.foreground, {what}).AsInt());
}

void ReadBracket(Setting bracketSetting, char& bracket)
{
    String value = Resource(bracketSetting).AsText();
    // Only the first byte counts: "[[" gives '['. An empty value leaves the bracket as it was.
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
    String path = Resource(Setting::OutputTranslationFile).AsText();
    if (!path.empty()) {
        std::string text;
        (void)ReadSysopFile(FindNoCase(path), text, kTextFileLimit);
        std::vector<String> errors;
        TheTranslationTable() = ParseTranslationText(text, errors);
        for (const String& error : errors)
            Local() << error;
        // Without a configured path this is never reached, and a hook set earlier stays in force.
        SetTranslationHook(TranslateForOutput);
    }
    OutputColors& colors = TheOutputColors();
    ReadBracket(Setting::OutputLeftBracket, colors.menuLeftBracket);
    ReadBracket(Setting::OutputRightBracket, colors.menuRightBracket);
    ReadColor("Number", colors.number);
    ReadColor("Bracket", colors.bracket);
    ReadColor("Bold", colors.bold);
    ReadColor("Empire", colors.empire);
}

} // namespace qel
