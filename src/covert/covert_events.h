#pragma once
// The delayed covert operations: support dissension, demoralize troops and
// take hostages act twelve hours after the agent was sent; a set-up acts
// while the framed empire is being played.
#include <cstdint>
#include <memory>
#include <string_view>

#include "storage/delayed_event.h"

namespace qel {

inline constexpr const char* kDissensionClassName = "EventCovertDissension";
inline constexpr const char* kDemoralizeClassName = "EventCovertDemoralize";
inline constexpr const char* kHostagesClassName = "EventCovertHostages";
inline constexpr const char* kSetupClassName = "EventCovertSetup";

class EventCovert : public Event {
public:
    static constexpr std::int32_t kCovertSize = kEventSize + 4;

    EventCovert() = default;
    EventCovert(int owner, int otherEmpire, bool succeeded);

    std::int32_t DataSize() const override { return kCovertSize; }
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;
    // The event dies when its owner or target leaves.
    void RemoveEmpire(std::int16_t empire) override;
    // The short label in the list of agents on missions; none here.
    virtual void Describe(OutputStream& out) const;

    std::int16_t otherEmpire = -1;
    std::int16_t succeeded = 0;
};

class EventCovertDissension final : public EventCovert {
public:
    using EventCovert::EventCovert;
    std::string_view ClassName() const override { return kDissensionClassName; }
    void Describe(OutputStream& out) const override;
    std::unique_ptr<Event> Fire() override;
};

class EventCovertDemoralize final : public EventCovert {
public:
    using EventCovert::EventCovert;
    std::string_view ClassName() const override { return kDemoralizeClassName; }
    void Describe(OutputStream& out) const override;
    std::unique_ptr<Event> Fire() override;
};

class EventCovertHostages final : public EventCovert {
public:
    using EventCovert::EventCovert;
    std::string_view ClassName() const override { return kHostagesClassName; }
    void Describe(OutputStream& out) const override;
    std::unique_ptr<Event> Fire() override;
};

class EventCovertSetup final : public EventCovert {
public:
    static constexpr std::int32_t kSetupSize = kCovertSize + 2;

    EventCovertSetup() = default;
    // The framed attacker is kept as `otherEmpire`.
    EventCovertSetup(int owner, int framedAttacker, int framedVictim, bool succeeded);

    std::string_view ClassName() const override { return kSetupClassName; }
    std::int32_t DataSize() const override { return kSetupSize; }
    void EncodeData(std::span<std::uint8_t> out) const override;
    void DecodeData(std::span<const std::uint8_t> in) override;
    void RemoveEmpire(std::int16_t empire) override;
    // Only while the framed attacker is being played.
    bool IsDue(DateTime now) const override;
    void Describe(OutputStream& out) const override;
    std::unique_ptr<Event> Fire() override;

    std::int16_t framedVictim = -1;
};

// Makes the four covert classes known to the stream readers, in the order
// dissension, demoralize, hostages, set-up; safe to call again.
void RegisterCovertEventClasses();

// The empire being played in this run (-1 while none is, as during
// maintenance); the play loop sets it when a turn of an empire begins.
void SetPlayedEmpire(int slot);
int PlayedEmpire();

} // namespace qel
