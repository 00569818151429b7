#include "platform/framework/services/ini_class.h"

#include "platform/runtime/files/ini_file.h"

namespace crv {

namespace {
std::string why(const IoResult& r) { return r.detail.empty() ? r.message : r.message + ": " + r.detail; }
} // namespace

IniClass::IniClass() = default;
IniClass::~IniClass() = default;

void IniClass::init(const std::filesystem::path& fileName)
{
    std::error_code ec;
    std::filesystem::path full = std::filesystem::absolute(fileName, ec);
    file_ = std::make_unique<IniFile>(ec ? fileName : full);
    error_.clear();
}

void IniClass::kill() { file_.reset(); }

std::filesystem::path IniClass::fileName() const { return file_ ? file_->path() : std::filesystem::path(); }

std::string IniClass::fetch(std::string_view section, std::string_view key, std::string_view fallback)
{
    return file_ ? file_->get(section, key, fallback) : std::string(fallback);
}

Number IniClass::fetchNumber(std::string_view section, std::string_view key, Number fallback)
{
    auto text = tryFetch(section, key);
    if (!text)
        return fallback;
    auto n = Number::parse(*text);
    return n ? *n : fallback;
}

std::optional<std::string> IniClass::tryFetch(std::string_view section, std::string_view key)
{
    return file_ ? file_->find(section, key) : std::nullopt;
}

bool IniClass::done(bool ok, const std::string& reason)
{
    error_ = ok ? std::string() : reason;
    return ok;
}

bool IniClass::update(std::string_view section, std::string_view key, const Value& value)
{
    if (!file_)
        return done(false, "The settings file is not open");
    std::string text = value.text();
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    IoResult r = file_->put(section, key, text);
    return done(r.ok(), why(r));
}

bool IniClass::deleteKey(std::string_view section, std::string_view key)
{
    if (!file_)
        return done(false, "The settings file is not open");
    IoResult r = file_->removeKey(section, key);
    return done(r.ok(), why(r));
}

bool IniClass::deleteSection(std::string_view section)
{
    if (!file_)
        return done(false, "The settings file is not open");
    IoResult r = file_->removeSection(section);
    return done(r.ok(), why(r));
}

std::vector<std::string> IniClass::sections() { return file_ ? file_->sections() : std::vector<std::string>(); }
std::vector<std::string> IniClass::keys(std::string_view section)
{
    return file_ ? file_->keys(section) : std::vector<std::string>();
}

} // namespace crv
