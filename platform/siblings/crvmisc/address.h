#pragma once
// The utility module's address helpers, in their least form: postal codes and telephone
// numbers put in their usual shape, and a street map of an owner's address.
#include <string>
#include <string_view>

namespace crvmisc {

// Nine digits become "12345-6789"; a Canadian code ("k1a0b1") becomes "K1A 0B1"; anything
// else is given back as typed, so nothing the user meant is lost.
std::string EDITZIPCODE(std::string_view zip);
// Ten digits (or eleven with a leading 1) become "(555) 123-4567"; seven become "123-4567";
// anything else (an extension, a foreign number) is given back as typed.
std::string EDITPHONENUM(std::string_view phone);
// Opens a street map of the address of the owner kind named in JOBFIELD, from its buffer:
// "Company" (the settings record), "Customer", "Vendor", "VendorA" (the vendor alias),
// "Employee" or "Job", through the desktop's document opener; says so when the owner has no
// address or no program answers.
void DISPLAYMAP();
// That owner's address on one line ("12 Main St, Springfield, IL, 62701"); blank without one.
std::string ownerAddress(std::string_view kind);
// The map's web address for an address; the address travels percent-encoded.
std::string mapAddress(std::string_view address);

} // namespace crvmisc
