#include "engine/base/AutoreleasePool.h"
#include "tools/generate/GenerateCommand.h"
#include "tools/solve/SolveCommand.h"
#include "tools/verify/VerifyCommand.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Subcommand {
    const char* name;
    const char* synopsis;
    int (*run)(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
};

constexpr Subcommand kSubcommands[] = {
    {"solve", "solve STATE    print a shortest solution of a 36-character state string", tools::runSolveCommand},
    {"generate", "generate --seed S --out DIR [--jobs N] [--counts A,B,C,D]    write a puzzle set and the initial users database",
     tools::runGenerateCommand},
    {"verify", "verify [--counts A,B,C,D] DIR    check every rule of a puzzle set's files, print a report",
     tools::runVerifyCommand},
};

void printUsage(std::ostream& stream)
{
    stream << "usage: tarnix-puzzles COMMAND [ARGS]\ncommands:\n";
    for (const Subcommand& subcommand : kSubcommands)
        stream << "  " << subcommand.synopsis << "\n";
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        printUsage(std::cerr);
        return 2;
    }
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) {
        printUsage(std::cout);
        return 0;
    }
    for (const Subcommand& subcommand : kSubcommands) {
        if (std::strcmp(argv[1], subcommand.name) == 0) {
            int status = subcommand.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
            engine::AutoreleasePool::shared().drain();
            return status;
        }
    }
    std::cerr << "tarnix-puzzles: unknown command '" << argv[1] << "'\n";
    printUsage(std::cerr);
    return 2;
}
