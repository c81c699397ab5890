#include "maintenance/status_text.h"

#include <string>

#include "terminal/caller.h"
#include "terminal/user_stream.h"

namespace qel {

// The text is there to be read while the work goes on: it goes out before
// the work begins, not gathered with what follows.
StatusText::StatusText(OutputStream& out, std::string_view text)
    : out_(out), text_(text), asLine_(&out == &Caller() && CallerSeesPlainText())
{
    out_ << text_;
    if (asLine_)
        out_ << "\n";
    SendCallerOutput();
}

StatusText::~StatusText()
{
    if (asLine_)
        return;
    std::string erase;
    for (std::size_t i = 0; i < text_.size(); ++i)
        erase += "\b \b";
    out_.PutUntranslated(erase);
}

} // namespace qel
