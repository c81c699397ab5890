// The built-in output colours are the defaults the table of settings tells
// the sysop for "Output.<what>.Color".
#include <gtest/gtest.h>

#include "config/settings.h"
#include "terminal/output_colors.h"

namespace qel {
namespace {

TEST(OutputColorSettings, BuiltInColoursAreTheTablesDefaults)
{
    const OutputColors builtIn;
    EXPECT_EQ(builtIn.number.foreground, VariantDefault(Setting::OutputColor, "Number"));
    EXPECT_EQ(builtIn.bracket.foreground, VariantDefault(Setting::OutputColor, "Bracket"));
    EXPECT_EQ(builtIn.bold.foreground, VariantDefault(Setting::OutputColor, "Bold"));
    EXPECT_EQ(builtIn.empire.foreground, VariantDefault(Setting::OutputColor, "Empire"));
}

} // namespace
} // namespace qel
