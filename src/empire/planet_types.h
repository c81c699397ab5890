#pragma once
// The ten planet types of an empire, their hot-key letters and names.
#include <cstdint>
#include <string_view>

namespace qel {

enum PlanetType : int {
    kPetroleum = 0,
    kEducation = 1,
    kTourism = 2,
    kFood = 3,
    kResearch = 4,
    kOre = 5,
    kGovernment = 6,
    kUrban = 7,
    kSupply = 8,
    kAntipollution = 9,
};

inline constexpr int kPlanetTypes = 10;

// The hot-key letters in type order; a letter's position is its type.
inline constexpr std::string_view kPlanetLetters = "PETFROGUSA";

// A type index 0-9 as it is, a letter of kPlanetLetters as its position;
// anything else unchanged (and so outside 0-9 unless it is 0-9 already).
constexpr int PlanetIndex(int typeOrLetter)
{
    if (typeOrLetter > 9) {
        const auto at = kPlanetLetters.find(static_cast<char>(typeOrLetter));
        if (typeOrLetter < 256 && at != std::string_view::npos) {
            return static_cast<int>(at);
        }
    }
    return typeOrLetter;
}

constexpr bool IsPlanetIndex(int index) { return index >= 0 && index < kPlanetTypes; }

// The display name of a type given by index or letter; "(unknown planet)"
// for anything else.
std::string_view PlanetName(int typeOrLetter);

// One planet type's entry in the empire record.
struct PlanetEntry {
    std::int32_t count = 0;
    std::int32_t targetRate = 0;
    std::int32_t currentRate = 0;  // what production uses; drifts toward the target

    friend bool operator==(const PlanetEntry&, const PlanetEntry&) = default;
};

} // namespace qel
