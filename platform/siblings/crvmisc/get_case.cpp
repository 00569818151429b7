#include "platform/siblings/crvmisc/get_case.h"

#include <filesystem>

#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

std::string GETCASE(std::string_view request)
{
    if (request.size() < 3)
        return {};
    const std::string asked(request.substr(0, 3));
    const std::string entry(request.substr(3));
    crv::IniFile ini(std::filesystem::path(crvdata::INIPATH.str()) / "CNSetup.ini");
    const std::string section = "Case " + crvdata::USERID.str();
    if (asked == "000") {
        const std::string stored = ini.get(section, entry);
        return stored == "DEF" || stored == "CAP" || stored == "UPR" ? stored : std::string();
    }
    if (asked != "DEF" && asked != "CAP" && asked != "UPR")
        return {};
    if (crv::IoResult r = ini.put(section, entry, asked); !r.ok()) {
        crv::message(r.message + " (" + std::to_string(r.code) + ") Saving the case of " + entry, "CNSetup.ini",
                     crv::Icon::Exclamation);
        return {};
    }
    return asked;
}

} // namespace crvmisc
