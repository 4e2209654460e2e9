#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

// One line of a headless script:
//   tap X Y | tap-node T1/T2/... | drag X1 Y1 X2 Y2 [SECONDS] | drag-node T1/T2/... DX DY [SECONDS]
//   | back | key NAME | paste TEXT | wait SECONDS | shot NAME | alert INDEX | quit
// key NAME presses a key as the window's keyboard does (see keyPressNamed); paste TEXT hands the
// rest of the line to the game as Ctrl+V hands it the clipboard.
// tap-node and drag-node start at the centre of the node the tag path finds from the running scene;
// drag-node's DX DY are design points, right and down. Blank lines and lines starting with '#' are
// skipped.
struct ScriptCommand {
    enum class Kind { Tap, TapNode, Drag, DragNode, Back, Key, Paste, Wait, Shot, Alert, Quit };
    Kind kind = Kind::Quit;
    std::vector<float> numbers;
    std::vector<int> tagPath;  // tap-node: node tags from the running scene down
    // shot: the file name; key: the key's name; paste: the text
    std::string name;
    int line = 0;
};

struct ScriptParse {
    std::vector<ScriptCommand> commands;
    std::string error;  // "line N: ..." when the script is not valid
};

ScriptParse parseScript(std::string_view text);

// "4098/7/2" as the tags {4098, 7, 2}; empty when a step is not a whole number.
std::vector<int> parseTagPath(std::string_view text);

// A screenshot name is a plain file name: letters, digits, '-', '_' and '.', not starting with '.'.
bool isValidShotName(std::string_view name);

}  // namespace desktop
