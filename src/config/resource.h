#pragma once
// The resource dictionary: every setting of the game is a named value read
// from the resource files or overridden by a command-line switch, resolved
// on first read through a ResourceKey.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "config/text.h"

namespace qel {

// One item of a resource value.
struct ResourceItem {
    enum class Kind { Symbol, Number, Quoted, Text, YesNo, List };
    Kind kind = Kind::Symbol;
    String text;                     // empty for yes/no constants and lists
    std::int64_t number = 0;         // decimal value of numbers, 1/0 of yes/no
    std::vector<ResourceItem> items; // the items of a list
};

// The command line the switches are read from (the program's arguments
// without the program name). Set once at start-up; tests set their own.
// A command-line argument that sets a resource: it starts with "-" or "/".
// An argument such as "/var/www/qel", with a second "/", is a path (a
// directory or file named on the command line), not a switch.
bool IsSwitchArgument(std::string_view argument);

void SetCommandLine(std::vector<std::string> arguments);
const std::vector<std::string>& CommandLine();

// The node extension named by an N switch, or "" when none.
std::string NodeExtension();

// A switch that gave a resource something other than yes or no
// ("-TimeOut=30"): the resource is left as the files and defaults have it.
struct RefusedSwitch {
    std::string argument;
    std::string name;
};
// Every such switch of the command line, in order.
std::vector<RefusedSwitch> RefusedSwitches();

// The resource files that were not read because they are no regular file
// or too large, each as "<path> is not a regular file.".
const std::vector<std::string>& RefusedResourceFiles();

// Loads a further definitions file (the flavour file). Names already
// defined keep their first definition. False when the file does not exist.
bool LoadResourceFile(const std::string& path);

// Parses definitions from text as if read from a file.
void LoadResourceText(std::string_view text);

// Forgets every definition and the command line, so the next lookup loads
// the files again. For tests and for a fresh start.
void ResetResources();

class ResourceKey {
public:
    ResourceKey(std::string name, std::string textDefault);
    ResourceKey(std::string name, const char* textDefault);
    ResourceKey(std::string name, std::int64_t numberDefault);
    ResourceKey(std::string name, int numberDefault)
        : ResourceKey(std::move(name), static_cast<std::int64_t>(numberDefault)) {}

    const std::string& Name() const { return name_; }

    std::int64_t AsInt();
    String AsText();
    bool AsBool();
    // The single item when the value is one item, else the list of items.
    const ResourceItem& AsList();

    // True when the value came from a switch or a resource file, not the default.
    bool IsDefined();

private:
    void Resolve();

    std::string name_;
    ResourceItem default_;
    bool resolved_ = false;
    bool fromDefault_ = true;
    ResourceItem value_;
};

} // namespace qel
