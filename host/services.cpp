#include "host/services.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/crvdata/globals/globals.h"

namespace host {

void openServices(Services& s)
{
    s.errors.halt = [](std::string_view finalText) {
        std::fprintf(stderr, "corvana: %.*s\n", int(finalText.size()), finalText.data());
        std::fflush(nullptr);
        // Any thread may meet the warning, Qt's included: no clean-up can run safely from there.
        std::_Exit(3);
    };
    s.errors.init();
    s.settings.init(std::filesystem::path(crvdata::INIPATH.str()) / "Corvana.ini");
}

} // namespace host
