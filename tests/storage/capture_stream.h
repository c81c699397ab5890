#pragma once
// An output stream that keeps what reaches its device, each character with
// the colour it was written in.
#include <string>
#include <vector>

#include "terminal/output_stream.h"

namespace qel::testing {

class CaptureStream final : public OutputStream {
public:
    CaptureStream() { SetNoColor(true); }
    void EmitColor() override
    {
        SetNoColor(false);
        OutputStream::EmitColor();
        SetNoColor(true);
    }
    void WriteDevice(std::string_view bytes) override
    {
        // The colour sequence itself is not text.
        if (!bytes.empty() && bytes[0] == '\x1b')
            return;
        OutputStream::WriteDevice(bytes);
    }
    void PutDevice(char c) override
    {
        if (c == '\r')
            return;
        text += c;
        colors.push_back(CurrentColor());
    }

    // The colour of the first character of `part` in the text.
    ColorPair ColorOf(std::string_view part) const
    {
        std::size_t at = text.find(part);
        return at == std::string::npos ? ColorPair(-1, -1) : colors[at];
    }

    std::string text;
    std::vector<ColorPair> colors;
};

} // namespace qel::testing
