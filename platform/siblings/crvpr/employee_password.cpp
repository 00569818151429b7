#include "platform/siblings/crvpr/employee_password.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <charconv>
#include <vector>

#include "platform/runtime/data/errors.h"
#include "platform/runtime/values/text.h"

namespace crvpr {

using namespace crvdata;

namespace {

constexpr std::string_view kScheme = "pbkdf2-sha256";
constexpr int kRounds = 120000;
constexpr size_t kSaltBytes = 16, kHashBytes = 32;

std::string hex(const unsigned char* p, size_t n)
{
    static const char* d = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) {
        s += d[p[i] >> 4];
        s += d[p[i] & 15];
    }
    return s;
}

bool unhex(std::string_view s, std::vector<unsigned char>& out)
{
    if (s.size() % 2)
        return false;
    out.clear();
    for (size_t i = 0; i < s.size(); i += 2) {
        unsigned v = 0;
        auto [p, ec] = std::from_chars(s.data() + i, s.data() + i + 2, v, 16);
        if (ec != std::errc() || p != s.data() + i + 2)
            return false;
        out.push_back(static_cast<unsigned char>(v));
    }
    return true;
}

bool derive(std::string_view password, const unsigned char* salt, size_t saltLen, int rounds, unsigned char* out,
            size_t outLen)
{
    return PKCS5_PBKDF2_HMAC(password.data(), int(password.size()), salt, int(saltLen), rounds, EVP_sha256(),
                             int(outLen), out) == 1;
}

// Trailing blanks of the 10-character entry do not count, as the runtime compares texts.
std::string_view typedText(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

} // namespace

std::string hashPassword(std::string_view password)
{
    std::array<unsigned char, kSaltBytes> salt{};
    std::array<unsigned char, kHashBytes> hash{};
    if (RAND_bytes(salt.data(), int(salt.size())) != 1)
        return {};
    if (!derive(password, salt.data(), salt.size(), kRounds, hash.data(), hash.size()))
        return {};
    return std::string(kScheme) + "$" + std::to_string(kRounds) + "$" + hex(salt.data(), salt.size()) + "$" +
           hex(hash.data(), hash.size());
}

bool passwordMatches(std::string_view password, std::string_view stored)
{
    stored = typedText(stored);
    std::vector<std::string_view> parts;
    for (size_t at = 0;;) {
        const size_t bar = stored.find('$', at);
        parts.push_back(stored.substr(at, bar == std::string_view::npos ? std::string_view::npos : bar - at));
        if (bar == std::string_view::npos)
            break;
        at = bar + 1;
    }
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    int rounds = 0;
    auto [p, ec] = std::from_chars(parts[1].data(), parts[1].data() + parts[1].size(), rounds);
    if (ec != std::errc() || rounds < 1 || rounds > 10'000'000)
        return false;
    std::vector<unsigned char> salt, want;
    if (!unhex(parts[2], salt) || !unhex(parts[3], want) || want.empty() || want.size() > 64)
        return false;
    std::vector<unsigned char> got(want.size());
    if (!derive(password, salt.data(), salt.size(), rounds, got.data(), got.size()))
        return false;
    return CRYPTO_memcmp(got.data(), want.data(), want.size()) == 0;
}

SignIn checkEmployeePassword(std::string_view typed)
{
    typed = typedText(typed);
    // An employee given no password signs in with none; one who has a password needs it typed.
    const bool none = PRE.PasswordHash.blank() && typedText(PRE.PASSWORD.view()).empty();
    if (typed.empty())
        return none ? SignIn::Accepted : SignIn::Refused;
    if (!PRE.PasswordHash.blank())
        return passwordMatches(typed, PRE.PasswordHash.view()) ? SignIn::Accepted : SignIn::Refused;
    const std::string_view plain = typedText(PRE.PASSWORD.view());
    if (plain.empty() || plain.size() != typed.size() || CRYPTO_memcmp(plain.data(), typed.data(), plain.size()) != 0)
        return SignIn::Refused;
    // The first sign-in with a plain password moves it to a hash.
    const std::string hash = hashPassword(typed);
    if (hash.empty())
        return SignIn::Failed;
    PRE.PasswordHash = hash;
    PRE.PASSWORD = "";
    return PREMP.put() == 0 ? SignIn::Accepted : SignIn::Failed;
}

int SETEMPLOYEEPASSWORD(std::string_view password)
{
    password = typedText(password);
    if (password.empty()) {
        PRE.PasswordHash = "";
    } else {
        const std::string hash = hashPassword(password);
        if (hash.empty())
            return crv::data::setDriverError(0, "no random salt for the password hash");
        PRE.PasswordHash = hash;
    }
    PRE.PASSWORD = "";
    return PREMP.put();
}

} // namespace crvpr
