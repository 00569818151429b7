#pragma once
// The host's own error handler and settings object, handed to the module at CRVM2_INIT. They
// live until the module is unloaded: the module never kills what the host gave it.
#include "platform/framework/services/error_class.h"
#include "platform/framework/services/ini_class.h"

namespace host {

struct Services {
    crv::ErrorClass errors;
    crv::IniClass settings;
};

// Readies both once the company is open: the handler reports (a warning that ends the program
// ends it), the settings object is on "Corvana.ini" in the INI folder.
void openServices(Services& s);

} // namespace host
