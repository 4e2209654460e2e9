#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// One line of a headless script:
//   tap X Y | drag X1 Y1 X2 Y2 [SECONDS] | back | wait SECONDS | shot NAME | alert INDEX | quit
// Blank lines and lines starting with '#' are skipped.
struct ScriptCommand {
    enum class Kind { Tap, Drag, Back, Wait, Shot, Alert, Quit };
    Kind kind = Kind::Quit;
    std::vector<float> numbers;
    std::string name;
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is not valid
};

ScriptParse parseScript(std::string_view text);

// A screenshot name is a plain file name: letters, digits, '-', '_' and '.', not starting with '.'.
bool isValidShotName(std::string_view name);

}  // namespace desktop
