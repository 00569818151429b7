#include "platform/kits/secret/secret_store.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/files/folder_lock.h"
#include "platform/runtime/files/safe_write.h"

#ifdef CRV_HAVE_LIBSECRET
#include <libsecret/secret.h>
#endif

namespace crv::secret {
namespace fs = std::filesystem;

namespace {

// Names and values are stored hex-encoded: any byte may stand in them, and one line holds one.
// This is a format, not a protection: the file is as safe as the folder it is in.
std::string hex(std::string_view s)
{
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(s.size() * 2);
    for (unsigned char c : s) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

bool unhex(std::string_view s, std::string& out)
{
    if (s.size() % 2)
        return false;
    out.clear();
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    for (size_t i = 0; i < s.size(); i += 2) {
        const int hi = nibble(s[i]), lo = nibble(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out += char(hi << 4 | lo);
    }
    return true;
}

using Secrets = std::map<std::string, std::string>;

IoResult readFile(Secrets& secrets)
{
    secrets.clear();
    std::string bytes;
    const fs::path file = storeFile();
    std::error_code ec;
    if (!fs::exists(file, ec))
        return ioOk();
    if (IoResult r = readBytes(file, bytes); !r)
        return r;
    size_t at = 0;
    while (at < bytes.size()) {
        size_t end = bytes.find('\n', at);
        if (end == std::string::npos)
            end = bytes.size();
        const std::string_view line(bytes.data() + at, end - at);
        at = end + 1;
        const size_t blank = line.find(' ');
        std::string name, value;
        if (blank != std::string_view::npos && unhex(line.substr(0, blank), name) && unhex(line.substr(blank + 1), value))
            secrets[name] = value;
    }
    return ioOk();
}

IoResult writeFile(const Secrets& secrets)
{
    const fs::path file = storeFile();
    std::string bytes;
    for (const auto& [name, value] : secrets)
        bytes += hex(name) + " " + hex(value) + "\n";
    SafeWrite out;
    if (IoResult r = out.begin(file, NewFileMode::Private); !r)
        return r;
    // A file that was readable by others before is replaced by one that is not.
    if (::fchmod(out.fd(), 0600) != 0)
        return out.fail(errno);
    if (IoResult r = out.write(bytes); !r)
        return r;
    return out.commit();
}

// Reads the file, changes what it holds and writes it back whole, with the store's folder locked
// throughout, so that two programs saving at once cannot lose each other's secret.
IoResult changeFile(const std::function<bool(Secrets&)>& change)
{
    const fs::path file = storeFile();
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    if (ec)
        return ioError(ec, file.parent_path().string());
    // The folder is the user's alone too, so that nobody can swap the file under them.
    if (::chmod(file.parent_path().c_str(), 0700) != 0)
        return ioError(std::error_code(errno, std::generic_category()), file.parent_path().string());
    const FolderLock lock(file);
    if (!lock.locked())
        return ioError(kFileSystemError, file.parent_path().string() + ": cannot lock the folder: " + lock.error());
    Secrets secrets;
    if (IoResult r = readFile(secrets); !r)
        return r;
    if (!change(secrets))
        return ioOk();
    return writeFile(secrets);
}

#ifdef CRV_HAVE_LIBSECRET
const SecretSchema* schema()
{
    static const SecretSchema s = {"org.corvana.Secret",
                                   SECRET_SCHEMA_NONE,
                                   {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}}};
    return &s;
}

// A keyring answers only inside a desktop session; the answer holds for the process.
bool keyringAnswers()
{
    static const bool answers = [] {
        const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        if (!bus || !*bus)
            return false;
        GError* error = nullptr;
        SecretService* service = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &error);
        if (error)
            g_error_free(error);
        if (!service)
            return false;
        g_object_unref(service);
        return true;
    }();
    return answers;
}

IoResult keyringError(GError* error)
{
    // The keyring's own words stay out of the result: they could quote the request.
    if (error)
        g_error_free(error);
    return ioError(kFileSystemError, "the desktop keyring refused the request");
}
#endif

} // namespace

fs::path storeFile()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    fs::path base;
    if (config && *config && fs::path(config).is_absolute())
        base = config;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = fs::temp_directory_path() / ("corvana-" + std::to_string(::getuid()));
    return base / "corvana" / "secrets";
}

IoResult put(std::string_view name, std::string_view value)
{
#ifdef CRV_HAVE_LIBSECRET
    if (keyringAnswers()) {
        GError* error = nullptr;
        const std::string n(name), v(value), label = "Corvana: " + n;
        if (!secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), v.c_str(), nullptr, &error,
                                        "name", n.c_str(), nullptr))
            return keyringError(error);
        return ioOk();
    }
#endif
    return changeFile([&](Secrets& secrets) {
        secrets[std::string(name)] = std::string(value);
        return true;
    });
}

std::optional<std::string> get(std::string_view name)
{
#ifdef CRV_HAVE_LIBSECRET
    if (keyringAnswers()) {
        GError* error = nullptr;
        const std::string n(name);
        gchar* found = secret_password_lookup_sync(schema(), nullptr, &error, "name", n.c_str(), nullptr);
        if (error)
            g_error_free(error);
        if (!found)
            return std::nullopt;
        std::string v = found;
        secret_password_free(found);
        return v;
    }
#endif
    Secrets secrets;
    if (!readFile(secrets))
        return std::nullopt;
    const auto it = secrets.find(std::string(name));
    if (it == secrets.end())
        return std::nullopt;
    return it->second;
}

IoResult erase(std::string_view name)
{
#ifdef CRV_HAVE_LIBSECRET
    if (keyringAnswers()) {
        GError* error = nullptr;
        const std::string n(name);
        secret_password_clear_sync(schema(), nullptr, &error, "name", n.c_str(), nullptr);
        if (error)
            return keyringError(error);
        return ioOk();
    }
#endif
    return changeFile([&](Secrets& secrets) { return secrets.erase(std::string(name)) > 0; });
}

} // namespace crv::secret
