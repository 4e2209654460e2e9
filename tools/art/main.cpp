#include "tools/art/BuildCommand.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/SoundsCommand.h"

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
    {"build", "build --manifest FILE --out DIR   rasterise the manifest's SVGs into sheets and image files",
     tools::art::runBuildCommand},
    {"contact", "contact SHEET.plist OUT.png        every frame of a sheet with its name, for review",
     tools::art::runContactCommand},
    {"sounds", "sounds --out DIR                   synthesise the theme sounds as MP3 files",
     tools::art::runSoundsCommand},
};

void printUsage(std::ostream& stream)
{
    stream << "usage: tarnix-art COMMAND [ARGS]\ncommands:\n";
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
        if (std::strcmp(argv[1], subcommand.name) == 0)
            return subcommand.run(std::vector<std::string>(argv + 2, argv + argc), std::cout, std::cerr);
    }
    std::cerr << "tarnix-art: unknown command '" << argv[1] << "'\n";
    printUsage(std::cerr);
    return 2;
}
