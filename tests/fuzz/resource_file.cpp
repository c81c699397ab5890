// Resource files and command-line switches: any text parses into
// definitions, and every definition reads back as a number, a text, a
// yes/no value and a list without fault. The input is the file's text, then
// after a NUL the command line, one argument a line.
#include <string>
#include <vector>

#include "config/resource.h"
#include "config/resource_parser.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // No resource file of the working directory may join in.
    qel::fuzz::WorkInScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    auto [text, commandLine] = qel::fuzz::SplitAtNul(qel::fuzz::AsText(data, size));
    std::vector<std::string> arguments;
    std::size_t start = 0;
    while (start < commandLine.size()) {
        std::size_t end = commandLine.find('\n', start);
        if (end == std::string_view::npos)
            end = commandLine.size();
        arguments.emplace_back(commandLine.substr(start, end - start));
        start = end + 1;
    }

    qel::ResetResources();
    qel::SetCommandLine(arguments);
    qel::LoadResourceText(text);
    std::vector<std::string> names;
    for (const qel::ResourceDefinition& definition : qel::ParseResourceText(text))
        names.emplace_back(definition.name);
    for (const std::string& argument : arguments)
        if (argument.size() > 1)
            names.push_back(argument.substr(1, argument.find('=') - 1));
    for (const std::string& name : names) {
        (void)qel::ResourceKey(name, 7).AsInt();
        (void)qel::ResourceKey(name, "text").AsText();
        (void)qel::ResourceKey(name, 0).AsBool();
        (void)qel::ResourceKey(name, "").AsList();
        (void)qel::ResourceKey(name, 0).IsDefined();
    }
    (void)qel::NodeExtension();
    return 0;
}
