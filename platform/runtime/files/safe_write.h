#pragma once
// Every file the program writes goes through here: the bytes go to a new temporary file in the
// target's folder (without a name until it is complete where the file system allows, else
// created exclusively under a new name, so no link or other file in its place is ever opened),
// are flushed to the disk and only then renamed over the target. A reader, a crash or a full disk
// never leaves a half file under the target's name, and a failure removes the temporary and
// says why. A link at the target is replaced, never followed; a device or a pipe chosen as the
// target is written to in place.
//
//   SafeWrite out;
//   if (IoResult r = out.begin(target); !r) return r;
//   out.write(bytes) ... or let a library write to out.temporary() ...
//   return out.commit();
#include <filesystem>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "platform/runtime/files/io_result.h"

namespace crv {

// The permissions of a new file (a file being replaced keeps its own): readable as the user's
// umask allows (documents, exports), or the user's alone (settings). A work file (page files,
// pictures for a window) is the user's alone and is not forced to the disk before the rename:
// a crash makes it useless anyway, and a report writes hundreds of them. A file that holds pay
// or bank numbers is the user's alone even where it replaces a file that was not.
enum class NewFileMode { Shared, Private, WorkFile, Confidential };

class SafeWrite {
public:
    SafeWrite() = default;
    SafeWrite(const SafeWrite&) = delete;
    SafeWrite& operator=(const SafeWrite&) = delete;
    ~SafeWrite(); // an uncommitted file is abandoned

    IoResult begin(const std::filesystem::path& target, NewFileMode mode = NewFileMode::Shared);
    // The temporary's descriptor (-1 before begin and after commit or abandon).
    int fd() const { return fd_; }
    // A name a library can open the temporary by (write to it without O_CREAT|O_EXCL).
    const std::filesystem::path& temporary() const { return temp_; }
    const std::filesystem::path& target() const { return target_; }

    // Appends bytes; a failure abandons the file.
    IoResult write(std::string_view bytes);
    // Flushes, closes and renames the temporary over the target. A library that wrote to the
    // temporary by its name must have left the same file there, or nothing is renamed.
    // Without `replace`, an existing target is kept and the commit fails (5, "the target exists").
    IoResult commit(bool replace = true);
    // Removes the temporary; the target stays as it was.
    void abandon();
    // Abandons with the system's reason for errno `e`.
    IoResult fail(int e);

private:
    IoResult createNamed();

    std::filesystem::path target_, temp_;
    int fd_ = -1;
    bool anonymous_ = false; // the temporary has no name in the folder yet
    bool direct_ = false;    // the target is a device or a pipe, written to in place
    bool durable_ = true;    // flushed to the disk before the rename
    mode_t mode_ = 0600;
};

// The whole file in one go.
IoResult writeFileSafely(const std::filesystem::path& target, std::string_view bytes,
                         NewFileMode mode = NewFileMode::Shared);

// A work file of this user's: `name` (a plain file name) in the private work folder.
IoResult workFilePath(std::string_view name, std::filesystem::path& path);

// What to tell the user: the system's own words when it gave any, else the runtime's text.
std::string reasonOf(const IoResult& r);

} // namespace crv
