#pragma once
// The colours that give the game's texts their look, and the two
// characters the menus put around a hot key. Built-in values until a
// visit loads its own from the resources.
#include "terminal/color_pair.h"

namespace qel {

struct OutputColors {
    ColorPair number{11, kKeepBackground};   // amounts and values
    ColorPair bracket{9, kKeepBackground};   // "[" and "]" around hot keys and defaults
    ColorPair bold{11, kKeepBackground};     // hot-key letters, "MAX="
    ColorPair empire{15, kKeepBackground};   // empire names
    char menuLeftBracket = '<';
    char menuRightBracket = '>';
};

OutputColors& TheOutputColors();

inline ColorPair NumberColor() { return TheOutputColors().number; }
inline ColorPair BracketColor() { return TheOutputColors().bracket; }
inline ColorPair BoldColor() { return TheOutputColors().bold; }
inline ColorPair EmpireColor() { return TheOutputColors().empire; }

// "Output.TranslationFile" (config/translation.h), "Output.LeftBracket"/
// "RightBracket" and the four colour resources. Errors in the file go to
// the local screen.
void LoadTranslationAndColors();

} // namespace qel
