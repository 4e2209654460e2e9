/*
 * Reads a command line on which every option is required, and collects the faults so that they are
 * printed together, followed by the usage.
 */
#include "tools/cli/RequiredOptions.h"

#include "engine/platform/CommandLineOptions.h"

#include <ostream>

namespace tools {

std::optional<std::vector<std::string>> readRequiredOptions(const std::string& command,
                                                            const std::vector<std::string>& args,
                                                            std::initializer_list<std::string_view> names,
                                                            const char* usage, std::ostream& err)
{
    engine::CommandLineOptions options(args, {}, names);
    for (const std::string& argument : options.positional())
        options.fail("unexpected argument '" + argument + "'");
    // Taken before the loop adds faults of its own: two missing options are both reported, but a
    // command line already at fault gets no further complaints about missing or empty ones.
    bool read = options.ok();
    std::vector<std::string> values;
    for (std::string_view name : names) {
        // A missing option still adds an empty text, which keeps the values in step with the
        // names.
        values.push_back(options.text(name).value_or(""));
        if (read && !options.has(name))
            options.fail("option '" + std::string(name) + "' is required");
        else if (read && values.back().empty())
            options.fail("option '" + std::string(name) + "' needs a value");
    }
    if (options.ok())
        return values;
    for (const std::string& fault : options.faults())
        err << command << ": " << fault << "\n";
    err << usage;
    return std::nullopt;
}

}  // namespace tools
