#pragma once
// The base of every class kept in a stream file. A stored object's
// persistent fields are a packed little-endian byte block; the class says how
// long it is and converts it to and from its members.
#include <cstdint>
#include <span>
#include <string_view>

namespace qel {

class StoredObject {
public:
    virtual ~StoredObject() = default;

    // The registered type name; the base has none.
    virtual std::string_view ClassName() const { return "#<none>"; }
    // The length of the persistent fields as they stand now: fixed for most
    // classes, taken from a length field for a few (a report's text).
    virtual std::int32_t DataSize() const = 0;
    // Nonzero when the next sweep should drop the object.
    virtual std::int16_t IsObsolete() const { return 1; }
    // Forgets an empire (slot 0-24) that has left the game.
    virtual void RemoveEmpire(std::int16_t /*empire*/) {}

    // The empires the object waits for, bit i for slot i: those whose
    // reader would take it up (a message pending for them, a report naming
    // them). A class that cannot say returns every bit, the base too. Only
    // a lookup by empire reads it, to pass over what is for others.
    static constexpr std::uint32_t kEveryone = 0xFFFFFFFFu;
    virtual std::uint32_t Audience() const { return kEveryone; }
    // The audience of a list of slots 0-24; the bits beyond slot 24 stand
    // for slots no lookup asks about and stay set.
    static std::uint32_t SlotBits(std::span<const std::int16_t> slots)
    {
        std::uint32_t bits = ~kAllSlots;
        for (std::int16_t slot : slots)
            if (slot >= 0 && slot < 25)
                bits |= std::uint32_t{1} << slot;
        return bits;
    }
    static constexpr std::uint32_t kAllSlots = (std::uint32_t{1} << 25) - 1;

    // The most bytes the persistent fields can take. A class whose size
    // follows a length field returns its full capacity; a stored record
    // longer than this is never read into the object.
    virtual std::int32_t DataCapacity() const { return DataSize(); }
    // Writes the persistent fields: exactly DataSize() bytes.
    virtual void EncodeData(std::span<std::uint8_t> out) const = 0;
    // Takes the persistent fields from DataCapacity() bytes: what the record
    // held, then zero bytes, so fields added at the end of a class since the
    // record was written read as zero.
    virtual void DecodeData(std::span<const std::uint8_t> in) = 0;
};

} // namespace qel
