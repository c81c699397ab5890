/*
 * Prints a text when constructed and erases it when destroyed, so the viewed characters must
 * outlive the object.
 */
#include "maintenance/status_text.h"

#include <string>

namespace qel {

StatusText::StatusText(OutputStream& out, std::string_view text) : out_(out), text_(text) { out_ << text_; }

StatusText::~StatusText()
{
    std::string erase;
    for (std::size_t i = 0; i < text_.size(); ++i)
        erase += "\b \b";
    out_.PutUntranslated(erase);
}

} // namespace qel
