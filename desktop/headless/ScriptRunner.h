#pragma once

#include "desktop/headless/HeadlessDriver.h"
#include "desktop/headless/Script.h"

#include <functional>
#include <string>

namespace desktop {

// Answers the open alert with a button index; false when no alert is open.
using AlertAnswerer = std::function<bool(int index)>;

// Plays a parsed script on a driver. Returns 0 when every command ran, 1 when one failed
// (a screenshot that cannot be written, an alert answer with no alert open); the message goes
// to standard error.
int runScript(HeadlessDriver& driver, const std::vector<ScriptCommand>& commands, const std::string& shotsDir,
              const AlertAnswerer& answerAlert);

}  // namespace desktop
