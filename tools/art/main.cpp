/*
 * Entry point of a command-line program that picks one of five drawing and sound commands by its
 * first argument and returns that command's status as the exit code.
 */
#include "tools/art/BuildCommand.h"
#include "tools/art/ContactSheet.h"
#include "tools/art/IconCommand.h"
#include "tools/art/SoundsCommand.h"
#include "tools/art/ThumbnailSheets.h"
#include "tools/cli/Subcommands.h"

namespace {

// The usage text lists the commands in this order and prints each synopsis as it stands, so the
// spaces inside the strings line up the descriptions.
constexpr tools::Subcommand kSubcommands[] = {
    {"build", "build --manifest FILE --out DIR   rasterise the manifest's SVGs into sheets and image files",
     tools::art::runBuildCommand},
    {"contact", "contact SHEET.plist OUT.png        every frame of a sheet with its name, for review",
     tools::art::runContactCommand},
    {"icon", "icon --svg FILE --out DIR          draw the application icon at 48, 64, 128 and 256 pixels",
     tools::art::runIconCommand},
    {"sounds", "sounds --out DIR                   synthesise the theme sounds as MP3 files",
     tools::art::runSoundsCommand},
    {"thumbs", "thumbs --db FILE --out DIR         draw every puzzle's start position into thumbnail sheets",
     tools::art::runThumbsCommand},
};

}  // namespace

int main(int argc, char** argv)
{
    return tools::runSubcommand("tarnix-art", kSubcommands, argc, argv);
}
