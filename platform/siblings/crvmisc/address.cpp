#include "platform/siblings/crvmisc/address.h"

#include <cctype>

#include "crvdata/APVENDOR.h"
#include "crvdata/APVENDORALIAS.h"
#include "crvdata/ARCUST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PREMP.h"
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

namespace {

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string address;
    for (std::string_view part : parts) {
        const std::string t = trimmed(part);
        if (!t.empty())
            address += (address.empty() ? "" : ", ") + t;
    }
    return address;
}

} // namespace

std::string ownerAddress(std::string_view kind)
{
    if (kind == "Company")
        return SYS.Address1.blank() ? std::string()
                                    : joined({SYS.Address1.view(), SYS.Address2.view(), SYS.City.view(), SYS.State.view(), SYS.Zip.view()});
    if (kind == "Customer")
        return ARC.Address.blank() ? std::string()
                                   : joined({ARC.Address.view(), ARC.Address2.view(), ARC.City.view(), ARC.State.view(), ARC.Zip.view()});
    if (kind == "Vendor")
        return APV.Address.blank() ? std::string()
                                   : joined({APV.Address.view(), APV.Address2.view(), APV.City.view(), APV.State.view(), APV.Zip.view()});
    if (kind == "VendorA")
        return APVA.Address.blank()
                   ? std::string()
                   : joined({APVA.Address.view(), APVA.Address2.view(), APVA.City.view(), APVA.State.view(), APVA.Zip.view()});
    if (kind == "Employee")
        return PRE.Address1.blank()
                   ? std::string()
                   : joined({PRE.Address1.view(), PRE.Address2.view(), PRE.City.view(), PRE.State.view(), PRE.Zip.view()});
    if (kind == "Job")
        return JCH.Address.blank() ? std::string()
                                   : joined({JCH.Address.view(), JCH.Address2.view(), JCH.City.view(), JCH.State.view(), JCH.Zip.view()});
    return {};
}

void DISPLAYMAP()
{
    const std::string kind(JOBFIELD.clip());
    const std::string address = ownerAddress(kind);
    if (address.empty()) {
        crv::message("There is no address to show on a map.", "View Map of Address", crv::Icon::Information);
        return;
    }
    const int code = crv::openDocument(mapAddress(address));
    if (code != crv::document::Opened)
        crv::message("The map could not be shown: no program is set on this desktop to open web addresses.",
                     "View Map of Address", crv::Icon::Exclamation);
}

} // namespace crvmisc
