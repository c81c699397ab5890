// Answering a menu: the prompt, the "Enter=" hint and the key loop.
#include <algorithm>

#include "config/resource.h"
#include "config/settings.h"
#include "screens/menu.h"
#include "terminal/caller.h"
#include "terminal/key_input.h"
#include "terminal/user_stream.h"

namespace qel {
namespace {

// The lowest character that shows as a hot-key in the "Enter=" hint.
constexpr char kFirstPrintable = 33;

void EndAnswer(OutputStream& out)
{
    out << NormalColor;
    out.NewLine();
}

} // namespace

// A hook result of 0 leaves out the question, and Run then leaves out the default hint as well.
// Without a hook the result is 1. The input colour is set either way, so what Run echoes next
// appears in it.
int Menu::Prompt()
{
    OutputStream& out = Caller();
    const int result = promptHook_ ? promptHook_() : 1;
    if (result != 0)
        out << NormalColor << "Which one?  ";
    out << InputColor;
    return result;
}

void Menu::ShowDefaultHint(int defaultId) const
{
    const MenuItem* item = FindItem(defaultId);
    // No hint for an unknown id, for a hot-key below 33 such as a blank or '\0', or when the
    // fourth menu colour is 0.
    if (!item || item->HotKey() < kFirstPrintable || colors_[3] == 0)
        return;
    OutputStream& out = Caller();
    out << NormalColor << "[" << "Enter=" << ColorFromByte(colors_[3]) << item->HotKey() << NormalColor
        << "]  " << InputColor;
}

// The first item in list order wins when two share a hot-key. An item whose hot-key is '\0' can't
// be chosen by key. Run passes the key in upper case.
const MenuItem* Menu::ItemForKey(char key) const
{
    for (const auto& item : items_)
        if (item->HotKey() != '\0' && item->HotKey() == key)
            return item.get();
    return nullptr;
}

int Menu::Run(MenuDisplay display, int defaultId)
{
    const std::int64_t columns = Resource(Setting::MenuColumns, {name_}).AsInt();
    // Zero or a negative setting keeps the column limit the menu already has. The cap is applied
    // in 64 bits, before the narrowing to int.
    if (columns > 0)
        maxColumns_ = static_cast<int>(std::min<std::int64_t>(columns, kMenuMaxItems));
    if (display == MenuDisplay::Full)
        Draw();
    else
        DrawHeading();
    if (Prompt() != 0 && defaultId != kNoMenuDefault)
        ShowDefaultHint(defaultId);

    OutputStream& out = Caller();
    KeyInput& keys = Keys();
    for (;;) {
        const int code = keys.GetKey();
        // With input switched off no key will ever come: leave as if the
        // caller had quit instead of waiting for ever.
        if (code == 0 && keys.Disabled())
            return kMenuQuit;
        const char key = ToUpper(static_cast<char>(code));
        if (key == '?') {
            out << "Display Menu";
            EndAnswer(out);
            // Draws the whole menu even if Run began with the heading alone. The hint isn't
            // repeated, but Enter still answers with the default.
            Draw();
            Prompt();
            continue;
        }
        // The cast keeps only the low byte, so code 321 would look like 'A' (65); the range check
        // stops it from choosing an item. Items are tried before the quit keys, so an item on 'Q'
        // or '0' takes that key.
        if (const MenuItem* item = code > 0 && code < 256 ? ItemForKey(key) : nullptr) {
            // A hidden item echoes only its key, so its text isn't given away.
            if (item->Hidden())
                out << key;
            else
                out << item->Text();
            EndAnswer(out);
            return item->Id();
        }
        // Returns the default id even when no item has it, kNoMenuDefault included; only a visible
        // item's text is echoed.
        if (code == kEnterKey) {
            if (const MenuItem* item = FindItem(defaultId); item && !item->Hidden())
                out << item->Text();
            EndAnswer(out);
            return defaultId;
        }
        if (code == kEscapeKey || key == 'Q' || key == '0') {
            out << "Quit";
            EndAnswer(out);
            return kMenuQuit;
        }
    }
}

} // namespace qel
