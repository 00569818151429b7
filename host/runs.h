#pragma once
// The host's two ways of running the module. Each returns the program's exit code.
#include "host/module.h"
#include "host/options.h"

namespace host {

// Headless: --run NAME under --script FILE, the readings and transcript on stdout.
// 0 when the script ran to its end; 2, with the reason on stderr, when it could not.
int runScript(const Module& m, const Options& o);
// On screen: --run NAME, or the main window with its menus.
int runWindows(int& argc, char** argv, const Module& m, const Options& o);

} // namespace host
