/*
 * Turns the arguments after the program name into options, then exits with 2 on a bad command
 * line, 0 after printing help, or whatever runApplication returns.
 */
#include "desktop/Application.h"
#include "desktop/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    desktop::ParsedOptions parsed = desktop::parseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tarnix: %s\n\n%s", parsed.error.c_str(), desktop::usageText());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(desktop::usageText(), stdout);
        return 0;
    }
    return desktop::runApplication(parsed.options);
}
