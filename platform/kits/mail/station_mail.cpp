#include "platform/kits/mail/station_mail.h"

#include "platform/kits/secret/secret_store.h"
#include "platform/runtime/files/ini_file.h"

#include <initializer_list>
#include <utility>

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

StationMail stationMail(const fs::path& ini)
{
    StationMail m;
    IniFile file(ini);
    m.server = file.get(kSection, "Server");
    const std::string port = file.get(kSection, "Port");
    try {
        size_t used = 0;
        const unsigned long p = port.empty() ? 0 : std::stoul(port, &used);
        m.port = used == port.size() && p <= 65535 ? unsigned(p) : 65536; // refused when sending
    } catch (const std::exception&) {
        m.port = 65536;
    }
    m.from = file.get(kSection, "From");
    m.requireTls = file.get(kSection, "RequireTLS") == "1";
    m.caFile = file.get(kSection, "CAFile");
    m.authUser = file.get(kSection, "AuthUser");
    return m;
}

MailSettings stationMailSettings(const fs::path& ini)
{
    const StationMail m = stationMail(ini);
    MailSettings s;
    s.server = m.server;
    s.port = m.port ? int(m.port) : 25;
    s.from = m.from;
    s.requireTls = m.requireTls;
    s.caFile = m.caFile;
    s.authUser = m.authUser;
    if (std::optional<std::string> stored = secret::get(passwordSecretName(ini)))
        s.authPassword = *stored;
    else
        s.authPassword = IniFile(ini).get(kSection, kPasswordKey);
    return s;
}

bool stationPasswordSet(const fs::path& ini)
{
    if (std::optional<std::string> stored = secret::get(passwordSecretName(ini)))
        return !stored->empty();
    return !IniFile(ini).get(kSection, kPasswordKey).empty();
}

namespace {

// The password (see the header), once the file's other keys are written.
IoResult savePassword(IniFile& file, const fs::path& ini, const std::optional<std::string>& password)
{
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

IoResult putAll(IniFile& file, std::initializer_list<std::pair<const char*, std::string>> keys)
{
    for (const auto& [key, value] : keys)
        if (IoResult r = file.put(kSection, key, value); !r)
            return r;
    return ioOk();
}

} // namespace

IoResult saveStationMailSettings(const fs::path& ini, const StationMail& mail, const std::optional<std::string>& password)
{
    IniFile file(ini);
    if (IoResult r = putAll(file, {{"Server", mail.server},
                                   {"Port", std::to_string(mail.port)},
                                   {"From", mail.from},
                                   {"RequireTLS", mail.requireTls ? "1" : "0"},
                                   {"CAFile", mail.caFile},
                                   {"AuthUser", mail.authUser}});
        !r)
        return r;
    return savePassword(file, ini, password);
}

IoResult saveStationMailSettings(const fs::path& ini, const std::string& server, unsigned port,
                                 const std::string& authUser, const std::optional<std::string>& password)
{
    IniFile file(ini);
    if (IoResult r = putAll(file, {{"Server", server}, {"Port", std::to_string(port)}, {"AuthUser", authUser}}); !r)
        return r;
    return savePassword(file, ini, password);
}

} // namespace crv::mail
