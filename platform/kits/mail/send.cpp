#include <algorithm>
#include <filesystem>
#include <cctype>
#include <curl/curl.h>
#include <mutex>

#include "platform/kits/mail/mail.h"
#include "platform/runtime/files/database_file.h"

namespace crv::mail {
namespace {

struct Upload {
    const std::string* data;
    size_t at = 0;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* user)
{
    auto* up = static_cast<Upload*>(user);
    const size_t n = std::min(size * count, up->data->size() - up->at);
    std::copy_n(up->data->data() + up->at, n, buffer);
    up->at += n;
    return n;
}

bool validServer(const std::string& s)
{
    if (s.empty())
        return false;
    for (unsigned char c : s)
        if (!(std::isalnum(c) || c == '.' || c == '-' || c == '[' || c == ']' || c == ':'))
            return false;
    return true;
}

// An error text must never carry the password, whatever the library put into it.
std::string scrub(std::string text, const std::string& secret)
{
    if (secret.empty())
        return text;
    for (size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at))
        text.replace(at, secret.size(), "***");
    return text;
}

struct CurlList {
    curl_slist* list = nullptr;
    ~CurlList() { curl_slist_free_all(list); }
    void add(const std::string& s) { list = curl_slist_append(list, s.c_str()); }
};

} // namespace

std::string sendMail(const MailSettings& settings, const MailMessage& message)
{
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    if (!validServer(settings.server))
        return "The e-mail server \"" + settings.server + "\" is not valid. Check the e-mail settings.";
    if (settings.port < 1 || settings.port > 65535)
        return "The e-mail port " + std::to_string(settings.port) + " is not valid. Check the e-mail settings.";

    MailMessage m = message;
    if (m.from.empty())
        m.from = settings.from.empty() ? settings.authUser : settings.from;
    if (m.from.empty())
        return "No sender address is set. Enter the \"Sender Address\" in the e-mail settings.";
    if (!settings.caFile.empty()) {
        std::error_code ec;
        if (IoResult r = refuseDatabaseFile(settings.caFile); !r)
            return "The certificate authority file \"" + settings.caFile + "\" cannot be used: " + r.detail + ".";
        if (!std::filesystem::is_regular_file(settings.caFile, ec))
            return "The certificate authority file \"" + settings.caFile +
                   "\" is not there. Check the e-mail settings.";
    }
    const bool login = !settings.authUser.empty() && !settings.authPassword.empty();
    std::string error;
    const std::string mime = buildMime(m, newBoundary(), error);
    if (!error.empty())
        return error;

    CURL* curl = curl_easy_init();
    if (!curl)
        return "The e-mail could not be sent: the mail library did not start.";
    const std::string url = (settings.port == 465 ? "smtps://" : "smtp://") + settings.server + ":" +
                            std::to_string(settings.port);
    char curlError[CURL_ERROR_SIZE] = "";
    CurlList rcpt;
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const std::string& a : *list)
            rcpt.add("<" + a + ">");
    const std::string from = "<" + m.from + ">";
    Upload up{&mime};

    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, curlError);
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.c_str());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt.list);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload);
    curl_easy_setopt(curl, CURLOPT_READDATA, &up);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(mime.size()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(settings.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    if (!settings.caFile.empty())
        curl_easy_setopt(curl, CURLOPT_CAINFO, settings.caFile.c_str());
    if (login) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, settings.authUser.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, settings.authPassword.c_str());
    }
    // A login goes over an encrypted connection or not at all; without one, encryption is asked
    // for only where the settings say so, as a plain office server may not offer it.
    curl_easy_setopt(curl, CURLOPT_USE_SSL, long(login || settings.requireTls ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    const CURLcode rc = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (rc == CURLE_OK)
        return {};
    std::string why = curlError[0] ? curlError : curl_easy_strerror(rc);
    return scrub("The e-mail could not be sent: " + why + " (" + std::to_string(int(rc)) + ").", settings.authPassword);
}

} // namespace crv::mail
