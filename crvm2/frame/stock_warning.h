#pragma once
// The standard warnings, chosen by number (1 to 38): fixed texts joined with the error the
// runtime reported last and up to two texts of the caller's. Some ask a question and return
// the button pressed; five end the program.
#include <functional>
#include <string>
#include <string_view>

namespace crvm2 {

int StockWarning(int number, std::string_view first = {}, std::string_view second = {});
int StockWarning1(int number, std::string_view text);
void StockWarning0(int number);

// "Record Not Found (35)", or for a driver error (90) the driver's own text and code.
std::string lastErrorText();

// How the program ends after a warning that ends it: exit code 0 and the final text. Tests
// and hosts that must not end install their own.
using HaltHandler = std::function<void(int exitCode, const std::string& text)>;
void setHaltHandler(HaltHandler handler); // empty: back to ending the process

} // namespace crvm2
