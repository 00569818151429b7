#include "crvm2/frame/open_document.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/headless.h"

extern char** environ;

namespace crvm2 {

crv::CStr<256> OpenDocumentName;

namespace fs = std::filesystem;

namespace {
constexpr int kHandedOver = 33;
constexpr int kFileNotFound = 2, kPathNotFound = 3, kNoAssociation = 31;

DocumentOpener& installedOpener()
{
    static DocumentOpener opener;
    return opener;
}

std::string lower(std::string s)
{
    for (char& c : s) c = char(std::tolower((unsigned char)c));
    return s;
}

// "https://...", "mailto:...": handed to the desktop as they are.
bool isAddress(const std::string& name)
{
    const std::string l = lower(name);
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("mailto:", 0) == 0;
}

std::string localPath(const std::string& name)
{
    return lower(name).rfind("file://", 0) == 0 ? name.substr(7) : name;
}

// The output of a desktop tool run with its arguments (no shell); nullopt when it cannot run.
std::optional<std::string> toolOutput(std::vector<std::string> args)
{
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    if (rc == 0) {
        char buf[512];
        for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    }
    ::close(out[0]);
    if (rc != 0) return std::nullopt;
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// False only when the desktop says for certain that no program opens the file's type.
bool hasHandler(const std::string& path)
{
    const auto type = toolOutput({"xdg-mime", "query", "filetype", path});
    if (!type || type->empty()) return true;
    const auto program = toolOutput({"xdg-mime", "query", "default", *type});
    return !program || !program->empty();
}

int desktopOpen(const std::string& name)
{
    if (dynamic_cast<crv::HeadlessDisplay*>(&crv::currentDisplay())) {
        recordedDocuments().push_back(name);
        return kHandedOver;
    }
    // The desktop's own opener, given the name as one argument: no shell reads it.
    std::string arg = isAddress(name) ? name : fs::absolute(localPath(name)).string();
    if (!isAddress(name) && !hasHandler(arg)) return kNoAssociation;
    char prog[] = "xdg-open";
    char* argv[] = {prog, arg.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, prog, nullptr, nullptr, argv, environ) != 0) return kNoAssociation;
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return kHandedOver;
}
} // namespace

std::vector<std::string>& recordedDocuments()
{
    static std::vector<std::string> docs;
    return docs;
}

void setDocumentOpener(DocumentOpener opener) { installedOpener() = std::move(opener); }

std::string openDocumentMessage(int code)
{
    switch (code) {
    case 0: return "Out of memory or file is corrupt when running program";
    case 2: return "File not found";
    case 3: return "Path not found";
    case 5: return "Sharing violation";
    case 6: return "Data segment error";
    case 8: return "Not enough memory to run program";
    case 10: return "Incorrect Windows version";
    case 11: return "Invalid program file.  Non Windows or corrupt .exe file";
    case 12: return "Not a Windows program";
    case 13: return "MS-DOS 4.0 program";
    case 14: return "Unknown program type";
    case 15: return "Can not run a real mode program";
    case 16: return "This program is already running and can only have one instance running";
    case 19: return "This is a compressed program file";
    case 20: return "One or more run time libraries are missing or corrupt";
    case 21: return "This program requires 32bit extension for Windows";
    case 31: return "No program associated with this file";
    default: return {};
    }
}

bool isProgram(const std::string& name)
{
    static const char* const kProgramTypes[] = {
        ".exe", ".com", ".bat", ".cmd", ".pif", ".scr", ".msi", ".msp", ".cpl", ".hta", ".vbs", ".vbe",
        ".js", ".jse", ".wsf", ".wsh", ".ps1", ".psm1", ".lnk", ".reg", ".jar", ".sh", ".bash", ".csh",
        ".zsh", ".ksh", ".run", ".bin", ".desktop", ".appimage", ".py", ".pl", ".rb", ".elf", ".so",
        ".deb", ".rpm", ".apk", ".app", ".command", ".url"};
    const std::string path = localPath(name);
    const std::string ext = lower(fs::path(path).extension().string());
    for (const char* t : kProgramTypes)
        if (ext == t) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) return true;
    // What the file is, not what it is called: a machine program or a script.
    char head[4] = {};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const ssize_t n = ::read(fd, head, sizeof head);
    ::close(fd);
    if (n >= 4 && head[0] == 0x7F && head[1] == 'E' && head[2] == 'L' && head[3] == 'F') return true;
    if (n >= 2 && head[0] == '#' && head[1] == '!') return true;
    if (n >= 2 && head[0] == 'M' && head[1] == 'Z') return true;
    return false;
}

void OpenDocument(long windowHandle, std::string_view name)
{
    (void)windowHandle; // the desktop places the program's window itself
    // At most 255 characters reach the desktop, as callers' names are kept.
    const std::string doc(crv::clipView(name.substr(0, std::min<size_t>(name.size(), 255))));
    if (!isAddress(doc) && isProgram(doc)) {
        crv::message("This file is a program and is not opened from here|" + doc);
        return;
    }
    int code;
    if (installedOpener())
        code = installedOpener()(doc);
    else if (!isAddress(doc) && !fs::exists(localPath(doc))) {
        const fs::path folder = fs::path(localPath(doc)).parent_path();
        code = folder.empty() || fs::is_directory(folder) ? kFileNotFound : kPathNotFound;
    } else
        code = desktopOpen(doc);
    if (code > 32) return;
    const std::string text = openDocumentMessage(code);
    if (!text.empty()) crv::message(text + "|" + doc);
}

} // namespace crvm2
