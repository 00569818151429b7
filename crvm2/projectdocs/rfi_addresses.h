#pragma once
// The address lines of the printed RFI: the company's block and the "Submitted To" and
// "Submitted By" blocks, with their blank lines closed up.
#include <array>
#include <string>
#include <string_view>

namespace crvm2::projectdocs {

using Lines = std::array<std::string, 4>;

// "City, ST  Zip": only the state when the city is blank.
std::string cityLine(std::string_view city, std::string_view state, std::string_view zip);
// Moves the lines below each blank line up, checking the lines at the given positions (from
// 0) in that order; the vacated last line becomes blank.
void closeUp(Lines& lines, std::initializer_list<size_t> blanksAt);

struct CompanyAddress {
    std::string address1, address2, city, state, zip, phone, fax;
};
// Address lines 1 and 2, the city line, the phone with "  FAX" and the fax when there is one.
Lines companyLines(const CompanyAddress& a);

struct RfiParties {
    std::string from, fromType, sentTo, sentToType;
    // The addressee's own address when it is a vendor or customer: address lines 1, 2, city line.
    std::array<std::string, 3> sentToAddress;
};
// Line 1 the party's name; lines 2 to 4 the company's lines 1 to 3 for kind "O", else blank
// (the addressee's own address for "S", "V" and "C").
Lines submittedBy(const RfiParties& p, const Lines& company);
Lines submittedTo(const RfiParties& p, const Lines& company);

} // namespace crvm2::projectdocs
