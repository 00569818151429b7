#include "platform/siblings/crvmisc/address.h"

#include <cctype>

#include "crvdata/SYSTEMS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/window/dialogs.h"

namespace crvmisc {

using namespace crvdata;

namespace {

std::string trimmed(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return std::string(s);
}

std::string digitsOf(std::string_view s)
{
    std::string d;
    for (char c : s)
        if (std::isdigit(static_cast<unsigned char>(c)))
            d += c;
    return d;
}

// Only digits and the usual separators: a text with letters (an extension) is left alone.
bool onlyNumberMarks(std::string_view s)
{
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)) && std::string_view(" ()-./+").find(c) == std::string_view::npos)
            return false;
    return true;
}

} // namespace

std::string EDITZIPCODE(std::string_view zip)
{
    const std::string typed = trimmed(zip);
    const std::string d = digitsOf(typed);
    if (d.size() == 9 && onlyNumberMarks(typed))
        return d.substr(0, 5) + "-" + d.substr(5);
    std::string packed;
    for (char c : typed)
        if (c != ' ')
            packed += char(std::toupper(static_cast<unsigned char>(c)));
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    if (packed.size() == 6 && letter(packed[0]) && digit(packed[1]) && letter(packed[2]) && digit(packed[3]) &&
        letter(packed[4]) && digit(packed[5]))
        return packed.substr(0, 3) + " " + packed.substr(3);
    return typed;
}

std::string EDITPHONENUM(std::string_view phone)
{
    const std::string typed = trimmed(phone);
    if (!onlyNumberMarks(typed))
        return typed;
    std::string d = digitsOf(typed);
    if (d.size() == 11 && d[0] == '1')
        d.erase(0, 1);
    if (d.size() == 10)
        return "(" + d.substr(0, 3) + ") " + d.substr(3, 3) + "-" + d.substr(6);
    if (d.size() == 7)
        return d.substr(0, 3) + "-" + d.substr(3);
    return typed;
}

std::string mapAddress(std::string_view address)
{
    static const char* hex = "0123456789ABCDEF";
    std::string q;
    for (unsigned char c : address) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            q += char(c);
        else {
            q += '%';
            q += hex[c >> 4];
            q += hex[c & 15];
        }
    }
    return "https://www.openstreetmap.org/search?query=" + q;
}

void DISPLAYMAP()
{
    if (JOBFIELD.clip() != "Company")
        return;
    std::string address;
    for (const std::string& part : {std::string(SYS.Address1.clip()), std::string(SYS.City.clip()),
                                    std::string(SYS.State.clip()), std::string(SYS.Zip.clip())})
        if (!part.empty())
            address += (address.empty() ? "" : ", ") + part;
    if (SYS.Address1.blank())
        return;
    const int code = crv::openDocument(mapAddress(address));
    if (code != crv::document::Opened)
        crv::message("The map could not be shown: no web browser answered.", "View Map of Address",
                     crv::Icon::Exclamation);
}

} // namespace crvmisc
