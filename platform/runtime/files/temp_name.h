#pragma once
// Temporary files: a unique new file in a temporary folder, made so that no other process
// can take the same name, and the per-user private work folder that every work file (page
// files, exports, PDFs to mail, pictures, the trace log) goes in.
#include <filesystem>
#include <string_view>

#include "platform/runtime/files/io_result.h"

namespace crv {

// $TMPDIR, else /tmp.
std::filesystem::path tempFolder();
// Creates an empty file named prefix + six unique characters + extension in `folder`.
IoResult makeTempFile(const std::filesystem::path& folder, std::string_view prefix,
                      std::string_view extension, std::filesystem::path& made);

// This user's private work folder, tempFolder()/"crvm2-<uid>": made 0700 when missing; one
// that is a link, not a folder or another user's is refused (5, saying why), one of ours that
// others may enter is closed to them again.
IoResult privateWorkFolder(std::filesystem::path& folder);
// A new folder of its own (prefix + six unique characters) inside this run's session folder of
// the private work folder.
IoResult makeWorkFolder(std::string_view prefix, std::filesystem::path& made);
// This run's own folder in the private work folder ("session-" + six characters), made on first
// use and locked for as long as the process runs, so that the work folders of a run that was
// killed can be told from those of a run still going.
IoResult sessionFolder(std::filesystem::path& folder);
// Removes the session folders of runs that have ended (and the work folders that runs before
// sessions left loose in the private work folder); those of live runs stay. How many went.
int clearEndedSessions();
// Opens path for appending (made 0600 when missing) without following a link in its place:
// the descriptor, or -1 with errno set.
int openForAppend(const std::filesystem::path& path);

} // namespace crv
