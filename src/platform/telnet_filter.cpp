#include "platform/telnet_filter.h"

namespace qel {

namespace {

// The options QEL itself performs when asked, and those it lets the far
// side perform. Binary keeps the code-page-437 bytes whole both ways.
bool WeMay(unsigned char option)
{
    return option == TelnetFilter::kEcho || option == TelnetFilter::kSuppressGoAhead ||
           option == TelnetFilter::kBinary;
}

bool TheyMay(unsigned char option)
{
    return option == TelnetFilter::kSuppressGoAhead || option == TelnetFilter::kBinary;
}

void Reply(std::string& replies, unsigned char command, unsigned char option)
{
    replies += static_cast<char>(TelnetFilter::kIac);
    replies += static_cast<char>(command);
    replies += static_cast<char>(option);
}

} // namespace

TelnetFilter::TelnetFilter()
{
    // The greeting has offered these already.
    ours_[kEcho] = true;
    ours_[kSuppressGoAhead] = true;
}

std::string TelnetFilter::Greeting()
{
    std::string greeting;
    Reply(greeting, kWill, kEcho);
    Reply(greeting, kWill, kSuppressGoAhead);
    return greeting;
}

void TelnetFilter::Feed(std::string_view received, std::string& keys, std::string& replies)
{
    for (char c : received) {
        auto byte = static_cast<unsigned char>(c);
        switch (state_) {
        case State::Data:
            if (byte == kIac)
                state_ = State::Iac;
            else
                Data(byte, keys);
            break;
        case State::Iac:
            if (byte == kIac) {
                state_ = State::Data;
                Data(byte, keys);
            } else if (byte >= kWill && byte <= kDont) {
                command_ = byte;
                state_ = State::Option;
            } else {
                // SB opens a subnegotiation; every other command (NOP, GA,
                // AYT, a stray SE, even a byte that is no command) is dropped.
                state_ = byte == kSb ? State::Sub : State::Data;
            }
            break;
        case State::Option:
            Negotiate(command_, byte, replies);
            state_ = State::Data;
            break;
        case State::Sub:
            if (byte == kIac)
                state_ = State::SubIac;
            break;
        case State::SubIac:
            // IAC SE ends it; IAC IAC is a data byte of the subnegotiation.
            state_ = byte == kSe ? State::Data : State::Sub;
            break;
        }
    }
}

// CR NUL and CR LF are one Enter; the byte after the CR is dropped even when
// a command came in between. A bare LF is Enter too: some clients send
// nothing else for it.
void TelnetFilter::Data(unsigned char byte, std::string& keys)
{
    if (!enter_.Keep(byte))
        return;
    keys += static_cast<char>(byte == '\n' ? '\r' : byte);
}

// A request to switch an option on is granted when allowed and refused
// otherwise; one to switch it off is always granted. A request for what is
// in force already is not answered.
void TelnetFilter::Negotiate(unsigned char command, unsigned char option, std::string& replies)
{
    bool ours = command == kDo || command == kDont;
    bool on = command == kDo || command == kWill;
    std::array<bool, 256>& state = ours ? ours_ : theirs_;
    unsigned char yes = ours ? kWill : kDo;
    unsigned char no = ours ? kWont : kDont;
    if (state[option] == on)
        return;
    if (on && !(ours ? WeMay(option) : TheyMay(option))) {
        Reply(replies, no, option);
        return;
    }
    state[option] = on;
    Reply(replies, on ? yes : no, option);
}

std::string TelnetFilter::Escape(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        out += c;
        if (static_cast<unsigned char>(c) == kIac)
            out += c;
    }
    return out;
}

} // namespace qel
