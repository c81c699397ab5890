#pragma once
// The telnet protocol on a caller's socket, as pure code: it is fed the
// bytes that arrived and hands back the caller's keys and the replies to
// send; it never touches a descriptor.
//
// Every command and subnegotiation is taken out of the input (none becomes
// a key), IAC IAC is one 0xFF byte, and CR NUL, CR LF or a bare LF is one
// Enter (CR).
// QEL offers to echo and to suppress go-ahead; other requests are answered
// with a refusal, and nothing is answered that would only repeat the
// current state, so two sides never loop on each other.
#include <array>
#include <string>
#include <string_view>

#include "platform/line_keys.h"

namespace qel {

class TelnetFilter {
public:
    static constexpr unsigned char kIac = 255;
    static constexpr unsigned char kDont = 254;
    static constexpr unsigned char kDo = 253;
    static constexpr unsigned char kWont = 252;
    static constexpr unsigned char kWill = 251;
    static constexpr unsigned char kSb = 250;
    static constexpr unsigned char kSe = 240;
    static constexpr unsigned char kBinary = 0;
    static constexpr unsigned char kEcho = 1;
    static constexpr unsigned char kSuppressGoAhead = 3;

    TelnetFilter();

    // What QEL sends as soon as the line opens: WILL ECHO, WILL SUPPRESS-GO-AHEAD.
    static std::string Greeting();

    // Feeds received bytes: the caller's keys are appended to `keys`, the
    // answers to the far side's requests to `replies`.
    void Feed(std::string_view received, std::string& keys, std::string& replies);

    // Output for the socket: every 0xFF byte doubled.
    static std::string Escape(std::string_view bytes);

    // Whether QEL does (or the far side does) an option now.
    bool WeDo(unsigned char option) const { return ours_[option]; }
    bool TheyDo(unsigned char option) const { return theirs_[option]; }

private:
    enum class State { Data, Iac, Option, Sub, SubIac };

    void Data(unsigned char byte, std::string& keys);
    void Negotiate(unsigned char command, unsigned char option, std::string& replies);

    State state_ = State::Data;
    unsigned char command_ = 0;
    EnterCollapse enter_;
    std::array<bool, 256> ours_{};
    std::array<bool, 256> theirs_{};
};

} // namespace qel
