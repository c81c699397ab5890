/*
 * Collects counted nouns in a fixed array and writes them as one phrase, joined according to how
 * many there are.
 */
#include "empire/quantity_list.h"

#include "terminal/output_colors.h"
#include "terminal/output_stream.h"

namespace qel {

bool QuantityList::Add(std::int64_t count, std::string_view noun)
{
    if ((count == 0 && options_.zeros == Zeros::Skip) || size_ == kCapacity) {
        return false;
    }
    // Keeps its own copy of the noun, so the caller's text need not outlive the call.
    items_[static_cast<std::size_t>(size_++)] = Item{count, std::string(noun)};
    return true;
}

std::string_view QuantityList::Ending(const Item& item) const
{
    // Only an "s" is ever added, so nouns with irregular plurals need Plurals::Leave. A kept 0 is
    // plural too.
    return options_.plurals == Plurals::Add && item.count != 1 ? "s" : "";
}

void QuantityList::Print(OutputStream& out) const
{
    if (size_ == 0) {
        out << "nothing";
        return;
    }
    // Read before any count is written, because the counts change the colour.
    const ColorPair text = out.WantedColor();
    const ColorPair count = options_.countColor.value_or(NumberColor());
    for (int i = 0; i < size_; ++i) {
        const Item& item = items_[static_cast<std::size_t>(i)];
        if (i > 0) {
            // Three or more items get a comma before "and" as well; two get just the space.
            out << (size_ > 2 ? ", " : " ");
        }
        if (i > 0 && i == size_ - 1) {
            out << "and ";
        }
        out << count << item.count << text << ' ' << item.noun << Ending(item);
    }
}

OutputStream& operator<<(OutputStream& out, const QuantityList& list)
{
    list.Print(out);
    return out;
}

} // namespace qel
