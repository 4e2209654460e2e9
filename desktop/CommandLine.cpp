#include "desktop/CommandLine.h"

#include <charconv>

namespace desktop {

namespace {

bool parseSize(const std::string& text, int& width, int& height)
{
    size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    auto whole = [](std::string_view part, int& out) {
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out >= 64 && out <= 8192;
    };
    return whole(std::string_view(text).substr(0, x), width) && whole(std::string_view(text).substr(x + 1), height);
}

}  // namespace

const char* usageText()
{
    return "usage: tarnix [--size WxH] [--data-dir DIR] [--assets DIR]\n"
           "       tarnix --headless --script FILE --shots DIR [--size WxH] [--data-dir DIR] [--assets DIR]\n"
           "\n"
           "  --size WxH      frame size in pixels (default: the window's, at most 640x960;\n"
           "                  640x960 headless)\n"
           "  --data-dir DIR  where the game keeps its databases and records\n"
           "                  (default $XDG_DATA_HOME/tarnix, or ~/.local/share/tarnix)\n"
           "  --assets DIR    the game's resources (default: found beside the program)\n"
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
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size())
                return false;
            out = args[++i];
            return !out.empty();
        };
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--size") {
            std::string size;
            if (!value(size) || !parseSize(size, o.width, o.height))
                return fail("--size takes WxH in pixels, each 64 to 8192 (for example 640x960)");
            o.sizeGiven = true;
        } else if (arg == "--data-dir") {
            if (!value(o.dataDir))
                return fail("--data-dir takes a directory");
        } else if (arg == "--assets") {
            if (!value(o.assetsDir))
                return fail("--assets takes a directory");
        } else if (arg == "--script") {
            if (!value(o.scriptPath))
                return fail("--script takes a file");
        } else if (arg == "--shots") {
            if (!value(o.shotsDir))
                return fail("--shots takes a directory");
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    if (o.help)
        return result;
    if (o.headless && o.scriptPath.empty())
        return fail("--headless needs --script FILE");
    if (!o.headless && (!o.scriptPath.empty() || !o.shotsDir.empty()))
        return fail("--script and --shots are for --headless");
    return result;
}

}  // namespace desktop
