#pragma once
// Users as the project documents name them: first name, one blank, last name.
#include <functional>
#include <string>

namespace crvm2::projectdocs {

// The name of the signed-on user (USERID); blank when the user has no record.
std::string signedOnUserName();
// Calls f with the name of every user of USERFILE.
void eachUserName(const std::function<void(const std::string&)>& f);

} // namespace crvm2::projectdocs
