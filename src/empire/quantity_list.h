#pragma once
// A list of amounts of things, written as running text:
//     5 soldiers, 2 fighters, and 300 credits
//     5 soldiers and 1 fighter
//     nothing
// Production, battles, pirates and trading fleets report with it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "terminal/color_pair.h"

namespace qel {

class OutputStream;

class QuantityList {
public:
    static constexpr int kCapacity = 32;

    enum class Zeros { Skip, Keep };
    enum class Plurals { Add, Leave };

    struct Options {
        Zeros zeros = Zeros::Skip;
        Plurals plurals = Plurals::Add;
        // The colour of the counts; the number colour when not given.
        std::optional<ColorPair> countColor;
    };

    QuantityList() = default;
    explicit QuantityList(Options options) : options_(options) {}

    // Adds `count` of `noun` (singular). A count of 0 is left out unless the
    // list keeps zeros; a full list takes nothing more. False when the item
    // was not added.
    bool Add(std::int64_t count, std::string_view noun);

    int Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    // Writes the list; the counts in their colour, the rest in the colour
    // that was wanted before.
    void Print(OutputStream& out) const;

private:
    struct Item {
        std::int64_t count = 0;
        std::string noun;
    };

    std::string_view Ending(const Item& item) const;

    Options options_;
    std::array<Item, kCapacity> items_{};
    int size_ = 0;
};

OutputStream& operator<<(OutputStream& out, const QuantityList& list);

} // namespace qel
