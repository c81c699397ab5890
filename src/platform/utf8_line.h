#pragma once
// A caller whose terminal speaks UTF-8: what is sent to the line is turned
// from code page 437 into UTF-8, and what the caller types comes back as
// code page 437. Escape sequences are plain ASCII and pass unchanged.
#include <string>

#include "platform/caller_line.h"
#include "platform/cp437.h"

namespace qel {

class Utf8Line final : public CallerLine {
public:
    // `inner` is the line itself and must outlive this one.
    explicit Utf8Line(CallerLine& inner) : inner_(inner) {}

    bool IsOpen() const override { return inner_.IsOpen(); }
    bool ByteWaiting() override;
    unsigned char ReadByte() override;
    bool WriteBytes(std::string_view bytes) override { return inner_.WriteBytes(Cp437ToUtf8(bytes)); }
    bool Stalled() const override { return inner_.Stalled(); }
    bool Carrier() override { return inner_.Carrier(); }
    void Close() override { inner_.Close(); }
    int WaitDescriptor() const override { return inner_.WaitDescriptor(); }
    int CarrierCheckMs() const override { return inner_.CarrierCheckMs(); }

private:
    CallerLine& inner_;
    Utf8ToCp437Decoder decoder_;
    std::string decoded_;
};

} // namespace qel
