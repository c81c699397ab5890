#pragma once
// Stored classes for the stream tests: a fixed-size item and a note whose
// size follows its text length.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "storage/record_bytes.h"
#include "storage/stored_object.h"
#include "storage/type_registry.h"

namespace qel::testing {

// id (int32), obsolete (int16), extra (int32): 10 bytes. Records written
// before `extra` existed hold 6.
class TestItem : public StoredObject {
public:
    static constexpr std::int32_t kSize = 10;
    TestItem() = default;
    TestItem(std::int32_t id, std::int16_t obsolete, std::int32_t extra)
        : id(id), obsolete(obsolete), extra(extra) {}

    std::string_view ClassName() const override { return "TestItem"; }
    std::int32_t DataSize() const override { return kSize; }
    std::int16_t IsObsolete() const override { return obsolete; }
    void RemoveEmpire(std::int16_t empire) override { removed = empire; }
    void EncodeData(std::span<std::uint8_t> out) const override
    {
        PutI32(out.data(), 0, id);
        PutI16(out.data(), 4, obsolete);
        PutI32(out.data(), 6, extra);
    }
    void DecodeData(std::span<const std::uint8_t> in) override
    {
        id = GetI32(in.data(), 0);
        obsolete = GetI16(in.data(), 4);
        extra = GetI32(in.data(), 6);
    }

    std::int32_t id = 0;
    std::int16_t obsolete = 0;
    std::int32_t extra = 0;
    std::int16_t removed = -1;
};

// The same class as it was before it grew: 6 bytes.
class OldTestItem : public TestItem {
public:
    using TestItem::TestItem;
    std::int32_t DataSize() const override { return 6; }
};

// count (int16) and up to 64 bytes of text.
class TestNote : public StoredObject {
public:
    static constexpr std::int32_t kCapacity = 66;
    std::string_view ClassName() const override { return "TestNote"; }
    std::int32_t DataSize() const override { return 2 + static_cast<std::int32_t>(text.size()); }
    std::int32_t DataCapacity() const override { return kCapacity; }
    void EncodeData(std::span<std::uint8_t> out) const override
    {
        PutI16(out.data(), 0, static_cast<std::int16_t>(text.size()));
        std::copy(text.begin(), text.end(), out.begin() + 2);
    }
    void DecodeData(std::span<const std::uint8_t> in) override
    {
        std::int16_t length = GetI16(in.data(), 0);
        if (length < 0 || length > kCapacity - 2)
            length = 0;
        text.assign(reinterpret_cast<const char*>(in.data() + 2), static_cast<std::size_t>(length));
    }
    std::string text;
};

// Registers both classes while a test runs.
class RegisteredTestClasses {
public:
    RegisteredTestClasses()
    {
        RegisterClass("TestItem", [] { return std::make_shared<TestItem>(); });
        RegisterClass("TestNote", [] { return std::make_shared<TestNote>(); });
    }
    ~RegisteredTestClasses()
    {
        TypeRegistry::Unregister("TestItem");
        TypeRegistry::Unregister("TestNote");
    }
};

} // namespace qel::testing
