#pragma once
// Stored classes by type name. Each owning module registers its classes at
// start-up, before any file is read; a stream file's reader asks for an
// object by the name in a record's header.
//
// A factory hands out either a fresh object or one it keeps and reuses;
// shared ownership lets a sweep drop what it was given either way.
#include <functional>
#include <memory>
#include <string_view>

#include "storage/stored_object.h"

namespace qel {

using ObjectFactory = std::function<std::shared_ptr<StoredObject>()>;

class TypeRegistry {
public:
    // Adds an entry in front of the others. Returns true, so that a module
    // can register from the initialiser of a static variable.
    static bool Register(std::string_view typeName, ObjectFactory factory);
    // What the first entry whose name matches (ignoring case) hands out.
    // An entry without a factory yields nothing silently; when no entry
    // matches, the miss is reported.
    static std::shared_ptr<StoredObject> Create(std::string_view typeName);
    // Drops the first entry of that name; for tests that register their own.
    static void Unregister(std::string_view typeName);
};

inline bool RegisterClass(std::string_view typeName, ObjectFactory factory)
{
    return TypeRegistry::Register(typeName, std::move(factory));
}

inline std::shared_ptr<StoredObject> CreateObject(std::string_view typeName)
{
    return TypeRegistry::Create(typeName);
}

} // namespace qel
