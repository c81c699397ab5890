#pragma once
// The receive buffer between the serial port's receive thread (the only
// writer) and the main thread (the only reader). The indexes count bytes
// for ever and are atomic, so each side sees the other's progress without
// a lock. A full ring takes nothing: the receiver waits, and the unread
// bytes stay with the device until there is room.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>

namespace qel {

class ByteRing {
public:
    static constexpr std::size_t kCapacity = 2048;

    void Clear()
    {
        head_.store(0, std::memory_order_relaxed);
        tail_.store(0, std::memory_order_relaxed);
    }

    std::size_t Count() const
    {
        return static_cast<std::size_t>(head_.load(std::memory_order_acquire) -
                                        tail_.load(std::memory_order_acquire));
    }
    bool Empty() const { return Count() == 0; }
    std::size_t Room() const { return kCapacity - Count(); }

    // Receiver side: stores up to Room() bytes; returns how many it took.
    std::size_t Put(const unsigned char* bytes, std::size_t count)
    {
        std::uint32_t head = head_.load(std::memory_order_relaxed);
        std::uint32_t tail = tail_.load(std::memory_order_acquire);
        std::size_t room = kCapacity - static_cast<std::size_t>(head - tail);
        if (count > room)
            count = room;
        for (std::size_t i = 0; i < count; ++i)
            data_[(head + i) % kCapacity] = bytes[i];
        head_.store(head + static_cast<std::uint32_t>(count), std::memory_order_release);
        return count;
    }

    // Reader side: the next byte; false when the ring is empty.
    bool Take(unsigned char& byte)
    {
        std::uint32_t tail = tail_.load(std::memory_order_relaxed);
        if (head_.load(std::memory_order_acquire) == tail)
            return false;
        byte = data_[tail % kCapacity];
        tail_.store(tail + 1, std::memory_order_release);
        return true;
    }

private:
    static_assert((std::uint64_t{1} << 32) % kCapacity == 0, "indexes must wrap with the ring");
    std::array<unsigned char, kCapacity> data_{};
    std::atomic<std::uint32_t> head_{0};
    std::atomic<std::uint32_t> tail_{0};
};

} // namespace qel
