#pragma once
// The station's mail settings: the section "Email" of its "CNSetup.ini" (Server, Port, From,
// RequireTLS, CAFile, AuthUser) and the log-in password, which lives in the user's secret store,
// never in the file.
// A password an older version left in the file as "AuthPassword" is still used until the
// settings are next saved, which moves it into the store and removes it from the file.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/kits/mail/mail.h"
#include "platform/runtime/files/io_result.h"

namespace crv::mail {

// The name the password of the settings file `ini` is kept under in the secret store.
std::string passwordSecretName(const std::filesystem::path& ini);

// The keys of the file as the settings window shows them (a blank port is 0).
struct StationMail {
    std::string server;
    unsigned port = 0;
    std::string from;       // the sender address
    bool requireTls = false;
    std::string caFile;
    std::string authUser;   // the login name
};
StationMail stationMail(const std::filesystem::path& ini);

// Everything needed to send, the password read from the store now; port 0 is the usual 25.
MailSettings stationMailSettings(const std::filesystem::path& ini);

// Whether a password is kept for the settings file (in the store, or still in the file).
bool stationPasswordSet(const std::filesystem::path& ini);

// Writes every key of `mail` to the file, and the password as below.
IoResult saveStationMailSettings(const std::filesystem::path& ini, const StationMail& mail,
                                 const std::optional<std::string>& password);

// Writes Server, Port and AuthUser to the file. A given password replaces the stored one (an
// empty one removes it); none keeps it. Any "AuthPassword" left in the file is moved into the
// store (unless replaced) and removed from the file. Stops at the first failure and says why.
IoResult saveStationMailSettings(const std::filesystem::path& ini, const std::string& server, unsigned port,
                                 const std::string& authUser, const std::optional<std::string>& password);

} // namespace crv::mail
