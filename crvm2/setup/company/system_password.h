#pragma once
// The system password of the CONTROL record: kept as a salted hash (the employees' PBKDF2
// scheme) in CTRL:SystemPasswordHash, never as the typed text.
#include <string_view>

namespace crvm2::setup {

// Whether the CONTROL buffer holds a system password (a hash, or a plain one from before hashes).
bool systemPasswordSet();
// Whether typed is the system password of the CONTROL buffer. A blank entry never matches,
// nor does anything when no password is set.
bool systemPasswordMatches(std::string_view typed);
// A plain password left in the CONTROL record (open, its record in the buffer) is replaced by
// its hash and the record rewritten. 0 when there was nothing to do or it was written; else
// the file's error code, the buffer then holding the hash all the same.
int hashPlainSystemPassword();

} // namespace crvm2::setup
