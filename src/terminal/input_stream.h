#pragma once
// A source of keys with the line and number readers built on it. The
// caller's key reader and the text file reader are both input streams, so
// a number or a line reads the same from either.
#include <cstdint>
#include <string_view>

#include "config/text.h"

namespace qel {

inline constexpr int kEnterKey = 13;
inline constexpr int kBackspaceKey = 8;
inline constexpr int kEscapeKey = 27;

class InputStream {
public:
    virtual ~InputStream() = default;

    // The operations, in this order.
    virtual void Echo(char c) = 0;
    virtual bool KeyWaiting() = 0;
    // The next key, 0-255; 0 when no key can come (end of input).
    virtual int GetKey() = 0;
    virtual void BeginInput() {}
    virtual void EndInput() {}

    // A line of text: printable bytes 32-254 (not 127), a tab as a space,
    // backspace edits; ends at CR, LF or the zero character.
    void ReadLine(String& buffer);
    String ReadLine();
    // A non-negative number up to the smaller of `max` and the stored
    // maximum; -1 when nothing was typed and there is no default. The
    // stored default and maximum apply to this one read only.
    std::int64_t ReadNumber(std::int64_t max);

    // 0 means no maximum (127 characters). Stays until changed.
    void SetMaxLineLength(int length) { maxLineLength_ = length; }
    int MaxLineLength() const { return maxLineLength_; }
    // -1 means none.
    void SetDefaultNumber(std::int64_t value) { defaultNumber_ = value; }
    void SetMaxNumber(std::int64_t value) { maxNumber_ = value; }
    std::int64_t DefaultNumber() const { return defaultNumber_; }
    std::int64_t MaxNumber() const { return maxNumber_; }

protected:
    void EchoText(std::string_view text);
    void ResetInputState();

private:
    int maxLineLength_ = 0;
    std::int64_t defaultNumber_ = -1;
    std::int64_t maxNumber_ = -1;
};

} // namespace qel
