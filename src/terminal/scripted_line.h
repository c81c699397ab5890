#pragma once
// A caller line and a console that tests script: keys are queued up front,
// everything sent is kept for comparison. Also the basis of a caller that
// replays a recorded session.
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "platform/ansi_interpreter.h"
#include "platform/caller_line.h"
#include "platform/console_device.h"
#include "platform/screen_model.h"

namespace qel {

class ScriptedLine final : public CallerLine {
public:
    // Keys the caller will type, in order.
    void Type(std::string_view keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }
    std::size_t KeysLeft() const { return keys_.size(); }
    // The caller hangs up: the carrier goes and nothing more can be sent.
    void HangUp() { carrier_ = false; }

    // What the caller received so far, and in how many writes.
    const std::string& Sent() const { return sent_; }
    int Writes() const { return writes_; }
    std::string TakeSent()
    {
        std::string out;
        out.swap(sent_);
        return out;
    }

    bool IsOpen() const override { return open_; }
    bool ByteWaiting() override { return open_ && !keys_.empty(); }
    unsigned char ReadByte() override
    {
        if (!open_ || keys_.empty())
            return 0;
        unsigned char c = static_cast<unsigned char>(keys_.front());
        keys_.pop_front();
        return c;
    }
    bool WriteBytes(std::string_view bytes) override
    {
        if (!open_ || !carrier_)
            return false;
        sent_.append(bytes);
        ++writes_;
        return true;
    }
    bool Carrier() override { return open_ && carrier_; }
    void Close() override { open_ = false; }
    void Reopen() { open_ = true; carrier_ = true; }
    // The descriptor the key reader is told to wait on (nothing reads it).
    void SetWaitDescriptor(int fd) { waitDescriptor_ = fd; }
    int WaitDescriptor() const override { return waitDescriptor_; }
    void SetCarrierCheckMs(int ms) { carrierCheckMs_ = ms; }
    int CarrierCheckMs() const override { return carrierCheckMs_; }

private:
    std::deque<char> keys_;
    std::string sent_;
    int writes_ = 0;
    bool open_ = true;
    bool carrier_ = true;
    int waitDescriptor_ = -1;
    int carrierCheckMs_ = -1;
};

// A console that keeps what it was shown and hands out scripted local keys
// (PC key codes: a character, or a scan code times 256). With a screen it
// also keeps a screen model, as the sysop's terminal would.
class ScriptedConsole final : public ConsoleDevice {
public:
    void UseScreen(int rows = 25) { screen_ = std::make_unique<ScreenModel>(rows); }
    ScreenModel* Screen() override { return screen_.get(); }
    int Refreshes() const { return refreshes_; }
    void Refresh() override { ++refreshes_; }

    void Press(int key) { keys_.push_back(key); }
    void Press(std::string_view keys)
    {
        for (char c : keys)
            keys_.push_back(static_cast<unsigned char>(c));
    }
    const std::string& Shown() const { return shown_; }
    std::string TakeShown()
    {
        std::string out;
        out.swap(shown_);
        return out;
    }
    int Foreground() const { return foreground_; }
    int Background() const { return background_; }

    void Write(std::string_view bytes, bool interpretAnsi) override
    {
        shown_.append(bytes);
        if (screen_)
            WriteToScreen(*screen_, interpreter_, bytes, interpretAnsi);
    }
    void SetColor(int foreground, int background) override
    {
        foreground_ = foreground;
        background_ = background;
        if (screen_)
            screen_->SetColor(foreground, background);
    }
    bool KeyWaiting() override { return !keys_.empty(); }
    int ReadKey() override
    {
        if (keys_.empty())
            return 0;
        int key = keys_.front();
        keys_.pop_front();
        return key;
    }

private:
    std::deque<int> keys_;
    std::string shown_;
    int foreground_ = 7;
    int background_ = 0;
    std::unique_ptr<ScreenModel> screen_;
    AnsiInterpreter interpreter_;
    int refreshes_ = 0;
};

} // namespace qel
