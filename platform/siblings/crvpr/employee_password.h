#pragma once
// The payroll module's sign-in passwords of employees (project managers, superintendents):
// kept as a salted PBKDF2-SHA256 hash in PRE:PasswordHash, never as the typed text.
#include <string>
#include <string_view>

#include "crvdata/PREMP.h"

namespace crvpr {

// A new salted hash of password; "" when no random salt could be had.
std::string hashPassword(std::string_view password);
// Whether password is the one hashed in stored (a hash made by hashPassword).
bool passwordMatches(std::string_view password, std::string_view stored);

enum class SignIn { Accepted, Refused, Failed };
// Checks typed against the employee in the PREMP buffer. A blank entry signs in only an
// employee who has no password (neither a hash nor a plain one). An
// employee still holding a plain PRE:PASSWORD (from before hashes) is checked against it and, when
// it matches, the record is rewritten with the hash and the plain text cleared. Failed: the
// password matched but the upgraded record could not be written (error() says why); the
// sign-in is refused then, so the plain text is not left behind unnoticed.
SignIn checkEmployeePassword(std::string_view typed);

// The stand-in of the payroll form's password entry: sets the password of the employee in the
// PREMP buffer (a blank password clears it) and writes the record. 0 or the file's error code.
int SETEMPLOYEEPASSWORD(std::string_view password);

} // namespace crvpr
