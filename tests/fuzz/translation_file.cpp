// The translation file: any text parses into a table (with its error
// lines), and the table then rewrites text without fault. The input is the
// file's text, then after a NUL the text the game writes.
#include <vector>

#include "config/translation.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto [file, written] = qel::fuzz::SplitAtNul(qel::fuzz::AsText(data, size));
    std::vector<qel::String> errors;
    qel::TheTranslationTable() = qel::ParseTranslationText(file, errors);
    (void)qel::TheTranslationTable().Translate(written);
    (void)qel::TranslateForOutput(written);
    // The file's own lines, as text the game might write.
    (void)qel::TranslateForOutput(file);
    qel::TheTranslationTable().Clear();
    return 0;
}
