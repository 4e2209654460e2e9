/*
 * Dispatches a program's first argument to a table of commands. Names are compared exactly and the
 * first match runs; its status becomes the result.
 */
#include "tools/cli/Subcommands.h"

#include "engine/base/AutoreleasePool.h"

#include <cstring>
#include <iostream>

namespace tools {

namespace {

void printUsage(const char* program, std::span<const Subcommand> subcommands, std::ostream& stream)
{
    stream << "usage: " << program << " COMMAND [ARGS]\ncommands:\n";
    for (const Subcommand& subcommand : subcommands)
        stream << "  " << subcommand.synopsis << "\n";
}

}  // namespace

int runSubcommand(const char* program, std::span<const Subcommand> subcommands, int argc, char** argv)
{
    if (argc < 2) {
        printUsage(program, subcommands, std::cerr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(program, subcommands, std::cout);
        return 0;
    }
    for (const Subcommand& subcommand : subcommands) {
        if (std::strcmp(argv[1], subcommand.name) == 0) {
            // argc is at least 2 here, so the range after the command's name is valid, and empty
            // when nothing follows it. The status is held back so that the pool is drained after
            // the command has finished.
            int status = subcommand.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
            engine::AutoreleasePool::shared().drain();
            return status;
        }
    }
    std::cerr << program << ": unknown command '" << argv[1] << "'\n";
    printUsage(program, subcommands, std::cerr);
    return 2;
}

}  // namespace tools
