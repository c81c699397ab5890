#pragma once
// An output stream that keeps what it was sent, for comparing report text.
#include <string>

#include "terminal/output_stream.h"
#include "terminal/test_caller.h"

namespace qel::test {

class CaptureStream final : public OutputStream {
public:
    CaptureStream() { SetThousandsSeparator(','); }
    void WriteDevice(std::string_view bytes) override { sent += bytes; }
    // What a reader sees: no colour sequences, LF line ends.
    std::string Text() const { return PlainText(sent); }
    std::string sent;
};

} // namespace qel::test
