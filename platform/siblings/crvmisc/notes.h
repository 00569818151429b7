#pragma once
// The utility module's note form and note list in their least form. Notes belong to an owner:
// its kind in NOTE:FileName ("JCHeader", "JCCost", "JCCOH") and its key in NOTE:EntityID. A
// cost line's key is its whole job id and entry mask: the job in NOTE:JobID, the entry mask in
// NOTE:EntityID, so that two long codes of one job never share their notes.
#include <string>
#include <string_view>

#include "platform/framework/data/file_manager.h"

namespace crvmisc {

// GLOBALREQUEST 1: a new note of the owner JOBFIELD (kind) and REPORTFILTER (key); 2 and 3: the
// note in the NOTES buffer is changed or deleted (after asking). GLOBALRESPONSE 1 when done.
void UPDATENOTES();
// As UPDATENOTES, but a new note takes the owner the caller put in the NOTES buffer (the file
// cabinet's: a vendor, customer, employee, job or equipment id, or a file name and entity id).
void updateNoteKeepingOwner();
// JOBFIELD = the owner kind; REPORTFILTER = the owner key (15 characters, or for "JCCost" the
// 24 of the cost line's job and entry mask) followed by the caption. Lists and edits the notes.
void BROWSENOTE();
// The notes file as the note form and lists open it.
crv::FileManager& notesFiles();

struct NoteOwner {
    std::string kind, key, jobId, caption;
};
// The owner a BROWSENOTE call names.
NoteOwner noteOwner(std::string_view kind, std::string_view filter);

} // namespace crvmisc
