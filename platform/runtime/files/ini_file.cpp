#include "platform/runtime/files/ini_file.h"

#include <sys/stat.h>

#include "platform/runtime/files/byte_file.h"
#include "platform/runtime/files/folder_lock.h"

namespace crv {

namespace {

std::string_view trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    a = trim(a);
    b = trim(b);
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = char(x - 32);
        if (y >= 'a' && y <= 'z')
            y = char(y - 32);
        if (x != y)
            return false;
    }
    return true;
}

std::string unquote(std::string_view v)
{
    v = trim(v);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    return std::string(v);
}

bool hasBreak(std::string_view s) { return s.find_first_of("\r\n") != std::string_view::npos || s.find('\0') != std::string_view::npos; }

// A refusal is no failure of the file system: its message says what was wrong, so that a
// caller showing the message tells the user why.
IoResult refused(const char* why) { return {kFileSystemError, why, {}}; }

} // namespace

IniFile::IniFile(std::filesystem::path path) : path_(std::move(path)) {}

IniFile::Stamp IniFile::stamp() const
{
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0)
        return {};
    return {int64_t(st.st_mtim.tv_sec), int64_t(st.st_mtim.tv_nsec), int64_t(st.st_size), uint64_t(st.st_ino)};
}

void IniFile::refresh()
{
    if (stamp() != loaded_ || loaded_.size < 0)
        reload();
}

IoResult IniFile::reload()
{
    const Stamp before = stamp();
    std::string bytes;
    IoResult r = readBytes(path_, bytes);
    lines_.clear();
    crlf_ = true;
    finalEnding_ = true;
    loaded_ = before;
    if (!r)
        return r.code == kFileNotFound ? ioOk() : r; // a missing file reads as empty
    const size_t firstNl = bytes.find('\n');
    if (firstNl != std::string::npos)
        crlf_ = firstNl > 0 && bytes[firstNl - 1] == '\r';
    finalEnding_ = bytes.empty() || bytes.back() == '\n';
    std::string current;
    size_t start = 0;
    while (start < bytes.size()) {
        size_t nl = bytes.find('\n', start);
        if (nl == std::string::npos)
            nl = bytes.size();
        Line line;
        line.text.assign(bytes, start, nl - start);
        if (!line.text.empty() && line.text.back() == '\r')
            line.text.pop_back();
        std::string_view t = trim(line.text);
        if (start == 0 && t.substr(0, 3) == "\xEF\xBB\xBF")
            t = trim(t.substr(3)); // a byte-order mark, as some editors write
        start = nl + 1;
        if (t.size() >= 2 && t.front() == '[') {
            const size_t close = t.find(']');
            if (close != std::string_view::npos) {
                line.isSection = true;
                line.section = std::string(trim(t.substr(1, close - 1)));
            }
        } else if (!t.empty() && t.front() != ';' && t.front() != '#') {
            const size_t eq = t.find('=');
            if (eq != std::string_view::npos && eq > 0) {
                line.isKey = true;
                line.key = std::string(trim(t.substr(0, eq)));
                line.value = unquote(t.substr(eq + 1));
            }
        }
        lines_.push_back(std::move(line));
    }
    return ioOk();
}

IoResult IniFile::save()
{
    std::string bytes;
    const char* end = crlf_ ? "\r\n" : "\n";
    for (size_t i = 0; i < lines_.size(); ++i) {
        bytes.append(lines_[i].text);
        if (i + 1 < lines_.size() || finalEnding_)
            bytes.append(end);
    }
    // Settings may hold what only this user should read (a mail password): a new file is theirs
    // alone; one that exists keeps its permissions.
    IoResult r = writeBytes(path_, bytes, NewFileMode::Private);
    loaded_ = r ? stamp() : Stamp{};
    return r;
}

long IniFile::findSection(std::string_view section) const
{
    for (size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].isSection && sameName(lines_[i].section, section))
            return long(i);
    return -1;
}

long IniFile::sectionEnd(long sectionLine) const
{
    size_t i = size_t(sectionLine) + 1;
    while (i < lines_.size() && !lines_[i].isSection)
        ++i;
    return long(i);
}

long IniFile::findKey(long sectionLine, std::string_view key) const
{
    if (sectionLine < 0)
        return -1;
    const long end = sectionEnd(sectionLine);
    for (long i = sectionLine + 1; i < end; ++i)
        if (lines_[size_t(i)].isKey && sameName(lines_[size_t(i)].key, key))
            return i;
    return -1;
}

std::optional<std::string> IniFile::find(std::string_view section, std::string_view key)
{
    std::lock_guard lock(mutex_);
    refresh();
    const long k = findKey(findSection(section), key);
    if (k < 0)
        return std::nullopt;
    return lines_[size_t(k)].value;
}

std::string IniFile::get(std::string_view section, std::string_view key, std::string_view fallback)
{
    auto v = find(section, key);
    return v ? *v : std::string(fallback);
}

IoResult IniFile::put(std::string_view section, std::string_view key, std::string_view value)
{
    if (hasBreak(section) || hasBreak(key) || hasBreak(value))
        return refused("A setting's section, name or value cannot hold a line break");
    if (trim(section).empty() || section.find(']') != std::string_view::npos)
        return refused("A settings section name cannot be blank or hold \"]\"");
    if (trim(key).empty() || key.find('=') != std::string_view::npos || trim(key).front() == '[' ||
        trim(key).front() == ';' || trim(key).front() == '#')
        return refused("A setting's name cannot be blank, hold \"=\" or begin with \"[\", \";\" or \"#\"");

    std::lock_guard lock(mutex_);
    FolderLock folder(path_);
    // Always from the file as it is now, so another program's change is not overwritten.
    if (IoResult r = reload(); !r)
        return r;
    long s = findSection(section);
    if (s < 0) {
        if (!lines_.empty() && !trim(lines_.back().text).empty())
            lines_.push_back(Line{});
        Line head;
        head.text = "[" + std::string(trim(section)) + "]";
        head.section = std::string(trim(section));
        head.isSection = true;
        lines_.push_back(std::move(head));
        s = long(lines_.size()) - 1;
        finalEnding_ = true;
    }
    Line line;
    line.isKey = true;
    line.value = std::string(value);
    const long k = findKey(s, key);
    if (k >= 0) {
        line.key = lines_[size_t(k)].key; // keep the spelling the file had
        line.text = line.key + "=" + line.value;
        lines_[size_t(k)] = std::move(line);
    } else {
        line.key = std::string(trim(key));
        line.text = line.key + "=" + line.value;
        long at = sectionEnd(s);
        while (at > s + 1 && trim(lines_[size_t(at - 1)].text).empty())
            --at; // before the blank lines that separate sections
        if (at == long(lines_.size()))
            finalEnding_ = true;
        lines_.insert(lines_.begin() + at, std::move(line));
    }
    return save();
}

IoResult IniFile::removeKey(std::string_view section, std::string_view key)
{
    std::lock_guard lock(mutex_);
    FolderLock folder(path_);
    if (IoResult r = reload(); !r)
        return r;
    const long k = findKey(findSection(section), key);
    if (k < 0)
        return ioOk();
    lines_.erase(lines_.begin() + k);
    return save();
}

IoResult IniFile::removeSection(std::string_view section)
{
    std::lock_guard lock(mutex_);
    FolderLock folder(path_);
    if (IoResult r = reload(); !r)
        return r;
    const long s = findSection(section);
    if (s < 0)
        return ioOk();
    lines_.erase(lines_.begin() + s, lines_.begin() + sectionEnd(s));
    return save();
}

std::vector<std::string> IniFile::sections()
{
    std::lock_guard lock(mutex_);
    refresh();
    std::vector<std::string> out;
    for (const Line& l : lines_)
        if (l.isSection)
            out.push_back(l.section);
    return out;
}

std::vector<std::string> IniFile::keys(std::string_view section)
{
    std::lock_guard lock(mutex_);
    refresh();
    std::vector<std::string> out;
    const long s = findSection(section);
    if (s < 0)
        return out;
    const long end = sectionEnd(s);
    for (long i = s + 1; i < end; ++i)
        if (lines_[size_t(i)].isKey)
            out.push_back(lines_[size_t(i)].key);
    return out;
}

} // namespace crv
