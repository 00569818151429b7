#pragma once
// The module's trace lines at start-up and shut-down, written to "nettalk.log" in the user's
// private work folder when the program's command line asks for them ("/nettalklog", "/nettalklogerrors",
// "/neterrors", "/netall"; "/netnolog" keeps them off whatever else it says).
#include <filesystem>
#include <string>
#include <vector>

namespace crvm2 {

// The program's command line, read from the system for any host; tests set their own.
std::vector<std::string> commandLine();
void setCommandLine(std::vector<std::string> args); // empty: the system's again

bool traceWanted(const std::vector<std::string>& args);
std::filesystem::path traceFile(); // empty when the work folder cannot be used
void traceLine(const std::string& line); // appends one line to the trace file

// The three lines of start-up (closing false) or shut-down, when the command line asks.
void traceModule(bool closing);

} // namespace crvm2
