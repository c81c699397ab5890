/*
 * Turns a stored class name into an object through one linked list of names and factories. New
 * entries go in front, and both lookup and removal walk from the front, so the newest registration
 * of a name hides older ones until it is removed.
 */
#include "storage/type_registry.h"

#include <forward_list>
#include <string>

#include "config/text.h"
#include "platform/error_sink.h"

namespace qel {

namespace {

struct Entry {
    std::string typeName;
    ObjectFactory factory;
};

// A function-local list, so that registrations made from static
// initialisers in any order find it constructed.
std::forward_list<Entry>& Entries()
{
    static std::forward_list<Entry> entries;
    return entries;
}

} // namespace

bool TypeRegistry::Register(std::string_view typeName, ObjectFactory factory)
{
    Entries().push_front(Entry{std::string(typeName), std::move(factory)});
    return true;
}

std::shared_ptr<StoredObject> TypeRegistry::Create(std::string_view typeName)
{
    for (const Entry& entry : Entries()) {
        if (EqualsIgnoreCase(entry.typeName, typeName))
            return entry.factory ? entry.factory() : nullptr;
    }
    ReportProblem(" Tried to create object of type " + std::string(typeName) + ".");
    return nullptr;
}

void TypeRegistry::Unregister(std::string_view typeName)
{
    auto& entries = Entries();
    auto before = entries.before_begin();
    // Erasing from a singly linked list needs the node before the match, so `before` trails `it`
    // by one step.
    for (auto it = entries.begin(); it != entries.end(); before = it++) {
        if (EqualsIgnoreCase(it->typeName, typeName)) {
            entries.erase_after(before);
            return;
        }
    }
}

} // namespace qel
