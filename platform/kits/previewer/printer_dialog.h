#pragma once
// The runtime's printer dialog: the person picks one of the station's printers. The printer
// belongs to the display, so the Qt front end installs the dialog; where none is installed
// (headless runs) no printer can be chosen and the dialog answers as cancelled.
#include <functional>
#include <optional>
#include <string>

namespace crv::previewer {

// Shows the dialog titled so with initial selected (when the station has it); the device name
// of the printer chosen, none when cancelled.
using PrinterDialogHook = std::function<std::optional<std::string>(const std::string& title, const std::string& initial)>;
void setPrinterDialogHook(PrinterDialogHook hook);

std::optional<std::string> printerDialog(const std::string& title, const std::string& initial);

} // namespace crv::previewer
