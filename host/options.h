#pragma once
// The host's command line.
#include <optional>
#include <string>
#include <vector>

namespace host {

struct Options {
    std::string data;       // --data DIR: the company data folder
    std::string run;        // --run NAME: one procedure, then exit
    std::string start;      // --start NAME: the main window, with this procedure started at once
    std::string script;     // --script FILE: headless, driven by the script
    std::string module;     // --module PATH: the module library (default libcrvm2.so)
    std::string screenshot; // --screenshot FILE: a PNG of the top window once it shows, then exit
    std::string user;       // --user ID: the signed-on user, one of the company's users
    std::string today;      // --today YYYY-MM-DD: the day the program takes for today (CRV_TODAY)
    std::vector<std::string> switches; // "/netall" and the like, for the module
    bool help = false;
};

// Throws std::invalid_argument with a message for the person at the keyboard.
Options parseOptions(const std::vector<std::string>& args); // without argv[0]
extern const char* const kUsage;

} // namespace host
