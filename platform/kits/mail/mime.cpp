#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/kits/mail/mail.h"
#include "platform/runtime/files/database_file.h"
#include "platform/runtime/values/text.h"

namespace crv::mail {
namespace {

constexpr char Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64(std::string_view in, size_t lineLength = 76)
{
    std::string out;
    out.reserve(in.size() * 4 / 3 + in.size() / 50 + 8);
    size_t col = 0;
    for (size_t i = 0; i < in.size(); i += 3) {
        unsigned v = unsigned(static_cast<unsigned char>(in[i])) << 16;
        if (i + 1 < in.size()) v |= unsigned(static_cast<unsigned char>(in[i + 1])) << 8;
        if (i + 2 < in.size()) v |= unsigned(static_cast<unsigned char>(in[i + 2]));
        out += Alphabet[(v >> 18) & 63];
        out += Alphabet[(v >> 12) & 63];
        out += i + 1 < in.size() ? Alphabet[(v >> 6) & 63] : '=';
        out += i + 2 < in.size() ? Alphabet[v & 63] : '=';
        col += 4;
        if (lineLength && col >= lineLength && i + 3 < in.size()) {
            out += "\r\n";
            col = 0;
        }
    }
    return out;
}

bool isAscii(std::string_view s)
{
    for (unsigned char c : s)
        if (c >= 0x80)
            return false;
    return true;
}

bool hasControl(std::string_view s)
{
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f)
            return true;
    return false;
}

// A header text: line breaks would start new headers, so they become blanks; non-ASCII
// text is sent as an encoded word.
std::string headerText(std::string_view s)
{
    std::string clean;
    for (char c : s)
        clean += (c == '\r' || c == '\n' || c == '\t') ? ' ' : c;
    if (isAscii(clean))
        return clean;
    return "=?UTF-8?B?" + base64(clean, 0) + "?=";
}

std::string quotedName(std::string_view name)
{
    std::string n = headerText(name);
    if (n.rfind("=?", 0) == 0)
        return n;
    std::string q = "\"";
    for (char c : n) {
        if (c == '"' || c == '\\')
            q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string mailbox(std::string_view name, const std::string& address)
{
    if (name.empty())
        return "<" + address + ">";
    return quotedName(name) + " <" + address + ">";
}

std::string rfc5322Date()
{
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S %z", &tm);
    return buf;
}

const char* contentType(const std::filesystem::path& file)
{
    const std::string ext = crv::lower(file.extension().string());
    if (ext == ".pdf") return "application/pdf";
    if (ext == ".txt") return "text/plain";
    if (ext == ".zip") return "application/zip";
    if (ext == ".xlsx") return "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    return "application/octet-stream";
}

std::string fileNameParameter(const std::string& name)
{
    if (isAscii(name) && !hasControl(name) && name.find('"') == std::string::npos && name.find('\\') == std::string::npos)
        return "filename=\"" + name + "\"";
    std::string enc = "filename*=UTF-8''";
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '.' || c == '-' || c == '_') {
            enc += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            enc += hex;
        }
    }
    return enc;
}

} // namespace

bool validAddress(const std::string& a)
{
    const size_t at = a.find('@');
    return !a.empty() && at != std::string::npos && at > 0 && at + 1 < a.size() && !hasControl(a) &&
           a.find_first_of(" <>,;\"") == std::string::npos;
}

std::string newBoundary()
{
    std::random_device rd;
    std::mt19937_64 gen(rd());
    char buf[48];
    std::snprintf(buf, sizeof buf, "=_crvm2_%016llx", static_cast<unsigned long long>(gen()));
    return buf;
}

std::string buildMime(const MailMessage& m, std::string_view boundary, std::string& error)
{
    error.clear();
    if (!validAddress(m.from)) {
        error = "The sender address \"" + headerText(m.from) + "\" is not valid.";
        return {};
    }
    if (m.to.empty() && m.cc.empty() && m.bcc.empty()) {
        error = "The message has no recipient.";
        return {};
    }
    for (const auto* list : {&m.to, &m.cc, &m.bcc})
        for (const std::string& a : *list)
            if (!validAddress(a)) {
                error = "The address \"" + headerText(a) + "\" is not valid.";
                return {};
            }

    std::ostringstream o;
    auto addresses = [&](const char* header, const std::vector<std::string>& list, bool named) {
        if (list.empty())
            return;
        o << header << ": ";
        for (size_t i = 0; i < list.size(); ++i)
            o << (i ? ",\r\n " : "") << mailbox(named && list.size() == 1 ? m.toName : "", list[i]);
        o << "\r\n";
    };
    o << "Date: " << rfc5322Date() << "\r\n";
    o << "From: " << mailbox(m.fromName, m.from) << "\r\n";
    addresses("To", m.to, true);
    addresses("Cc", m.cc, false);
    o << "Subject: " << headerText(m.subject) << "\r\n";
    o << "Message-ID: <" << newBoundary().substr(2) << "@" << m.from.substr(m.from.find('@') + 1) << ">\r\n";
    o << "MIME-Version: 1.0\r\n";
    o << "Content-Type: multipart/mixed; boundary=\"" << boundary << "\"\r\n\r\n";
    o << "This is a multi-part message in MIME format.\r\n";
    o << "--" << boundary << "\r\n";
    o << "Content-Type: text/plain; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    o << base64(m.body) << "\r\n";
    for (const auto& file : m.attachments) {
        if (crv::IoResult r = crv::refuseDatabaseFile(file); !r) {
            error = "The attachment " + file.string() + " cannot be sent: " + r.detail + ".";
            return {};
        }
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            error = "The attachment " + file.string() + " cannot be read.";
            return {};
        }
        std::ostringstream data;
        data << in.rdbuf();
        o << "--" << boundary << "\r\n";
        o << "Content-Type: " << contentType(file) << "\r\n";
        o << "Content-Transfer-Encoding: base64\r\n";
        o << "Content-Disposition: attachment; " << fileNameParameter(file.filename().string()) << "\r\n\r\n";
        o << base64(data.str()) << "\r\n";
    }
    o << "--" << boundary << "--\r\n";
    return o.str();
}

} // namespace crv::mail
