#include "platform/kits/mail/station_mail.h"

#include "platform/kits/secret/secret_store.h"
#include "platform/runtime/files/ini_file.h"

namespace crv::mail {
namespace fs = std::filesystem;

namespace {
constexpr const char* kSection = "Email";
constexpr const char* kPasswordKey = "AuthPassword";
} // namespace

std::string passwordSecretName(const fs::path& ini)
{
    std::error_code ec;
    fs::path where = fs::weakly_canonical(ini, ec);
    if (ec)
        where = ini.lexically_normal();
    return "Email AuthPassword " + where.string();
}

MailSettings stationMailSettings(const fs::path& ini)
{
    MailSettings s;
    IniFile file(ini);
    s.server = file.get(kSection, "Server");
    const std::string port = file.get(kSection, "Port");
    try {
        if (!port.empty())
            s.port = std::stoi(port);
    } catch (const std::exception&) {
        s.port = 0; // refused with a clear message when sending
    }
    s.authUser = file.get(kSection, "AuthUser");
    s.from = file.get(kSection, "From");
    if (std::optional<std::string> stored = secret::get(passwordSecretName(ini)))
        s.authPassword = *stored;
    else
        s.authPassword = file.get(kSection, kPasswordKey);
    return s;
}

bool stationPasswordSet(const fs::path& ini)
{
    if (std::optional<std::string> stored = secret::get(passwordSecretName(ini)))
        return !stored->empty();
    return !IniFile(ini).get(kSection, kPasswordKey).empty();
}

IoResult saveStationMailSettings(const fs::path& ini, const std::string& server, unsigned port,
                                 const std::string& authUser, const std::optional<std::string>& password)
{
    IniFile file(ini);
    if (IoResult r = file.put(kSection, "Server", server); !r)
        return r;
    if (IoResult r = file.put(kSection, "Port", std::to_string(port)); !r)
        return r;
    if (IoResult r = file.put(kSection, "AuthUser", authUser); !r)
        return r;
    const std::string name = passwordSecretName(ini);
    const std::optional<std::string> inFile = file.find(kSection, kPasswordKey);
    std::optional<std::string> keep = password;
    if (!keep && inFile && !inFile->empty() && !secret::get(name))
        keep = *inFile;
    if (keep) {
        // The store is written before the file loses its copy, so a failure loses nothing.
        if (IoResult r = keep->empty() ? secret::erase(name) : secret::put(name, *keep); !r)
            return r;
    }
    if (inFile)
        if (IoResult r = file.removeKey(kSection, kPasswordKey); !r)
            return r;
    return ioOk();
}

} // namespace crv::mail
