/*
 * Gives the display name for a planet type, by index or hot-key letter: 3 and 'F' both give
 * "Food".
 */
#include "empire/planet_types.h"

#include <array>

namespace qel {

namespace {

// In PlanetType order, because the type is the index here.
constexpr std::array<std::string_view, kPlanetTypes> kPlanetNames = {
    "Petroleum", "Education", "Tourism", "Food", "Research",
    "Ore", "Government", "Urban", "Supply", "Antipollution",
};

} // namespace

std::string_view PlanetName(int typeOrLetter)
{
    const int index = PlanetIndex(typeOrLetter);
    if (!IsPlanetIndex(index)) {
        return "(unknown planet)";
    }
    return kPlanetNames[static_cast<std::size_t>(index)];
}

} // namespace qel
