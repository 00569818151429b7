#pragma once
// Secrets of this user (the mail log-in password): kept out of every settings file. They live in
// the desktop's keyring where a Secret Service answers on the session bus, otherwise in a file
// only this user can read (0600, in a 0700 folder of the user's private configuration folder),
// as on a machine without a desktop session. That file is not encrypted: a key kept beside it
// would add nothing, so it is only as safe as the user's home folder. Saves to it are locked
// and written whole, so programs saving at once lose nothing.
//
// A secret is named by the caller ("Email AuthPassword /path/of/the/settings/folder"), so each
// station's settings folder keeps its own. Values are never logged or put in an error text.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime/files/io_result.h"

namespace crv::secret {

// The file the secrets go in when no keyring answers: $XDG_CONFIG_HOME (else ~/.config)
// followed by "corvana/secrets".
std::filesystem::path storeFile();

// Stores (replaces) the secret under name.
IoResult put(std::string_view name, std::string_view value);
// The secret, none when nothing is stored under name (or the store cannot be read).
std::optional<std::string> get(std::string_view name);
// Removes the secret; removing one that is not stored succeeds.
IoResult erase(std::string_view name);

} // namespace crv::secret
