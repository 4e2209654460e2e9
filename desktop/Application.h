#pragma once

#include "desktop/CommandLine.h"

namespace desktop {

// Runs the program for parsed options: the window, or the headless script. Returns the exit code.
int runApplication(const Options& options);

}  // namespace desktop
