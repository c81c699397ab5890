#pragma once
// A scratch game with a few empires in the galaxy's table and a scripted
// caller, for the attack dialogues and battles.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/resource.h"
#include "empire/empire_table.h"
#include "messages/message_classes.h"
#include "messages/report.h"
#include "screens/screens_fixture.h"
#include "storage/galaxy/galaxy_state.h"
#include "storage/stream_file.h"
#include "sysop/temp_game.h"
#include "terminal/caller.h"
#include "terminal/output_stream.h"
#include "terminal/random.h"
#include "terminal/test_caller.h"

namespace qel::test {

// Collects what is written, without colours.
class TextSink final : public OutputStream {
public:
    void EmitColor() override {}
    void PutDevice(char c) override { text += c; }
    std::string text;
};

// A seed from which the next draws meet the checks, one draw each in
// order; a check is given the whole draw (0 to 2,147,483,647), of which
// rnd(n) is the remainder by n. The generator's low bits are not free:
// draws alternate odd and even and step by one modulo 4, so checks of
// even moduli must agree with that.
inline std::uint32_t SeedWhereDraws(std::initializer_list<std::function<bool(std::int32_t)>> checks)
{
    for (std::uint32_t seed = 1; seed < (1u << 26); ++seed) {
        Random random(seed);
        bool met = true;
        for (const auto& check : checks)
            met = met && check(random.Draw());
        if (met)
            return seed;
    }
    ADD_FAILURE() << "no seed gives those draws";
    return 1;
}

// Checks of one draw: rnd(n) is `value`, below `bound`, at least `bound`.
inline auto RndIs(std::int32_t n, std::int32_t value)
{
    return [=](std::int32_t draw) { return draw % n == value; };
}
inline auto RndBelow(std::int32_t n, std::int32_t bound)
{
    return [=](std::int32_t draw) { return draw % n < bound; };
}
inline auto RndAtLeast(std::int32_t n, std::int32_t bound)
{
    return [=](std::int32_t draw) { return draw % n >= bound; };
}
inline bool AnyDraw(std::int32_t) { return true; }
// rnd(n) is `value` where rnd(n - 1) and rnd(n + 1) are not: the draw
// shows that the modulus is n.
inline auto RndIsExactly(std::int32_t n, std::int32_t value)
{
    return [=](std::int32_t draw) { return draw % n == value && draw % (n - 1) != value && draw % (n + 1) != value; };
}

inline Empire& At(int slot) { return Empires()[static_cast<std::size_t>(slot)]; }

// Report text without its colour codes ("^\" and two digits).
inline std::string PlainReport(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 1 < text.size() && text[i + 1] == '\\') {
            i += 3;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Report or news text with each colour code ("^\\", the background and the
// foreground in hex) written as ColorTrace writes a stream's colours: "{fg}",
// or "{fg/bg}" on a background.
inline std::string Painted(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '^' && i + 3 < text.size() && text[i + 1] == '\\') {
            const int background = std::stoi(std::string(1, text[i + 2]), nullptr, 16);
            const int foreground = std::stoi(std::string(1, text[i + 3]), nullptr, 16);
            out += "{" + std::to_string(foreground) + (background != 0 ? "/" + std::to_string(background) : "") + "}";
            i += 3;
            continue;
        }
        out += text[i];
    }
    return out;
}

// The screen's lines joined by blanks, for sentences that wrap.
inline std::string OneLine(std::string text)
{
    for (char& c : text)
        c = c == '\n' ? ' ' : c;
    return text;
}

// The texts of the reports in `file` that name `slot`, oldest first.
// With `painted`, their colours as Painted writes them.
inline std::vector<std::string> ReportsFor(int slot, const char* file, bool painted = false)
{
    RegisterMessageClasses();
    std::vector<std::string> texts;
    StreamFile sweep;
    sweep.Open(file);
    while (auto object = sweep.ReadNext()) {
        if (const auto* report = dynamic_cast<const Report*>(object.get()); report && report->IncludesEmpire(slot))
            texts.push_back(painted ? Painted(report->Text()) : PlainReport(report->Text()));
        sweep.Write(*object);
    }
    (void)sweep.Close();
    return texts;
}

class MilitaryTest : public ::testing::Test {
protected:
    MilitaryTest()
    {
        std::filesystem::create_directory("Data");
        std::filesystem::create_directory("NEWS");
        SeedRandom(1);
        Add(0, "Alpha");
        Add(1, "Bravo");
    }

    static Empire& Add(int slot, const char* name, int foodPlanets = 10, int population = 1000)
    {
        Empire& e = At(slot);
        e.Reset(slot);
        e.SetName(name);
        for (int t = 0; t < kPlanetTypes; ++t)
            e.Planets(t).count = 0;
        e.Planets(3).count = foodPlanets;
        e.population = population;
        e.draftRate = 0;
        e.year = 5;
        return e;
    }

    static void SetResources(std::string_view text)
    {
        ResetResources();
        LoadResourceText(text);
    }

    // Runs with the keys and returns what the caller's screen shows.
    template <typename F>
    std::string Run(std::string_view keys, F&& action)
    {
        caller.Type(keys);
        action();
        EXPECT_EQ(caller.KeysLeft(), 0u) << keys;
        std::string shown = caller.Screen();
        (void)caller.TakeSent();
        return shown;
    }

    TempGame game;
    ScriptedCaller caller{{.ansi = false}};
};

} // namespace qel::test
