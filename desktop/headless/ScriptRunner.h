#pragma once

#include "desktop/DesktopHost.h"
#include "desktop/headless/HeadlessDriver.h"
#include "desktop/headless/Script.h"

#include <string>

namespace desktop {

// Plays a parsed script on a driver. `alert` presses a button of the host's open alert; the back
// key, as in the window, does nothing while an alert is open. Returns 0 when every command ran,
// 1 when one failed (a tag path that finds no visible node, a screenshot that cannot be written,
// an alert answer with no alert open); the message, with the line number, goes to standard error.
int runScript(HeadlessDriver& driver, const std::vector<ScriptCommand>& commands, const std::string& shotsDir,
              DesktopHost& host);

}  // namespace desktop
