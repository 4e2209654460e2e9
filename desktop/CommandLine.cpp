/*
 * Turns the argument list into Options, or into an error text that marks the result as not valid.
 * The engine's option reader splits the arguments and gathers the faults; parseCommandLine takes
 * the values from it, checks each by itself, and looks at combinations only when nothing else is
 * wrong. Directories and files are checked here only for being named, not for being there.
 */
#include "desktop/CommandLine.h"

#include "app/CustomPositionText.h"
#include "engine/platform/CommandLineOptions.h"

#include <optional>

namespace desktop {

namespace {

// Splits at the first 'x', so "640x960" gives the parts "640" and "960"; both must be whole
// numbers from 64 to 8192, ends included. The width may already be stored when the height is
// refused, so the outputs count only when this returns true.
bool parseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto whole = [](std::string_view part, int& out) {
        std::optional<uint64_t> number = engine::CommandLineOptions::wholeNumber(part);
        if (!number || *number < 64 || *number > 8192)
            return false;
        out = static_cast<int>(*number);
        return true;
    };
    return whole(std::string_view(text).substr(0, x), width) && whole(std::string_view(text).substr(x + 1), height);
}

}  // namespace

const char* usageText()
{
    return "usage: tarnix [--size WxH] [--data-dir DIR] [--assets DIR] [--play STATE]\n"
           "       tarnix --headless --script FILE --shots DIR [--size WxH] [--data-dir DIR] [--assets DIR]\n"
           "              [--play STATE]\n"
           "\n"
           "  --size WxH      frame size in pixels (default: the window's, at most 640x960;\n"
           "                  640x960 headless)\n"
           "  --data-dir DIR  where the game keeps its databases and records\n"
           "                  (default $XDG_DATA_HOME/tarnix, or ~/.local/share/tarnix)\n"
           "  --assets DIR    the game's resources (default: found beside the program)\n"
           "  --play STATE    play a position of your own: 36 characters, row by row from the\n"
           "                  top-left, . empty, X the red block, 2 3 horizontal and B C vertical\n"
           "                  blocks (as tarnix-puzzles solve takes it)\n"
           "  --headless      no window: play the script on an offscreen frame at 60 steps a second\n"
           "  --script FILE   headless commands, one a line: tap X Y | drag X1 Y1 X2 Y2 [SECONDS] |\n"
           "                  back | wait SECONDS | shot NAME | alert INDEX | quit\n"
           "  --shots DIR     where 'shot NAME' writes NAME.png\n"
           "  --help          this text\n";
}

ParsedOptions parseCommandLine(const std::vector<std::string>& args)
{
    ParsedOptions result;
    Options& o = result.options;
    // The first list holds the flags that stand alone, the second the options that take a value. A
    // new option has to be entered in one of them as well as read below.
    engine::CommandLineOptions options(args, {"--help", "-h", "--headless"},
                                       {"--size", "--data-dir", "--assets", "--script", "--shots", "--play"});
    o.help = options.has("--help") || options.has("-h");
    o.headless = options.has("--headless");
    if (std::optional<std::string> size = options.text("--size")) {
        // sizeGiven stays false both without --size and with a malformed one; only the second case
        // is reported as a fault.
        o.sizeGiven = parseSize(*size, o.width, o.height);
        if (!o.sizeGiven)
            options.fail("--size takes WxH in pixels, each 64 to 8192 (for example 640x960)");
    }
    // value is a reference into the options being filled, so the loop below writes each directory
    // or file name straight into its field.
    struct Named {
        const char* option;
        std::string& value;
        const char* fault;
    };
    for (const Named& named : {Named{"--data-dir", o.dataDir, "--data-dir takes a directory"},
                               Named{"--assets", o.assetsDir, "--assets takes a directory"},
                               Named{"--script", o.scriptPath, "--script takes a file"},
                               Named{"--shots", o.shotsDir, "--shots takes a directory"}}) {
        named.value = options.text(named.option).value_or("");
        // An option left out and one given an empty value both end as an empty string. Asking
        // has() tells them apart, so that only the second is a fault.
        if (options.has(named.option) && named.value.empty())
            options.fail(named.fault);
    }
    if (std::optional<std::string> state = options.text("--play")) {
        CustomPosition position = checkCustomPosition(*state);
        if (position.isPlayable())
            o.play = position;
        else
            options.fail("--play: " + customPositionFaultText(position, [](unsigned, const std::string& english) {
                             // The text's number is ignored and the English wording returned, so
                             // faults of --play are told in English whatever the device's
                             // language.
                             return english;
                         }));
    }
    for (const std::string& argument : options.positional())
        options.fail("unexpected argument '" + argument + "'");
    result.error = options.error();
    // Help leaves before the combinations are checked, so "--headless --help" is not refused for
    // its missing script.
    if (!result.error.empty() || o.help)
        return result;
    // --shots may be left out with --headless, since runHeadless then uses the current directory;
    // without --headless either of the two script options is refused.
    if (o.headless && o.scriptPath.empty())
        result.error = "--headless needs --script FILE";
    else if (!o.headless && (!o.scriptPath.empty() || !o.shotsDir.empty()))
        result.error = "--script and --shots are for --headless";
    return result;
}

}  // namespace desktop
