#pragma once
// The carbon-copy list of an RFI: up to 50 entries of six characters, a kind letter ('O' own
// company, 'S' or 'V' vendor, 'C' customer) and the party's id in five characters ("N_05").
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace crvm2::projectdocs {

struct CarbonCopy {
    CarbonCopy(char k = 'O', uint32_t i = 0, std::string s = {}) : kind(k), id(i), stored(std::move(s)) {}
    char kind;
    uint32_t id;
    std::string stored; // the six characters as read, written back as they were while the entry stands
    bool operator==(const CarbonCopy& o) const { return kind == o.kind && id == o.id; }
};

// Entries start at 1, 7, 13 ... while a whole entry fits in the text without trailing blanks;
// the id reads with leading zeros or blanks alike.
std::vector<CarbonCopy> readCarbonCopies(std::string_view field);
std::string writeCarbonCopies(const std::vector<CarbonCopy>& entries);
// The name an entry shows: the company, the vendor's or the customer's (files open).
std::string carbonCopyName(const CarbonCopy& entry);

} // namespace crvm2::projectdocs
