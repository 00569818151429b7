#include "crvm2/frame/open_document.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

crv::CStr<256> OpenDocumentName;

namespace fs = std::filesystem;

namespace {
constexpr int kFileNotFound = crv::document::FileNotFound, kPathNotFound = crv::document::PathNotFound;

DocumentOpener& installedOpener()
{
    static DocumentOpener opener;
    return opener;
}

// "https://...", "mailto:...": handed to the desktop as they are.
bool isAddress(const std::string& name)
{
    const std::string l = crv::lower(name);
    return l.rfind("http://", 0) == 0 || l.rfind("https://", 0) == 0 || l.rfind("mailto:", 0) == 0;
}

std::string localPath(const std::string& name)
{
    return crv::lower(name).rfind("file://", 0) == 0 ? name.substr(7) : name;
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
    const std::string ext = crv::lower(fs::path(path).extension().string());
    for (const char* t : kProgramTypes)
        if (ext == t) return true;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    // What the file is, not its execute bit: a shared folder may mark every file executable.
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
    } else {
        // The display hands it to the desktop's program for its type; no shell reads the name.
        const std::string target = isAddress(doc) ? doc : fs::absolute(localPath(doc)).string();
        recordedDocuments().push_back(doc);
        code = crv::openDocument(target);
    }
    if (code > 32) return;
    const std::string text = openDocumentMessage(code);
    if (!text.empty()) crv::message(text + "|" + doc);
}

} // namespace crvm2
