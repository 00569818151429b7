#pragma once
// The file cabinet's settings, one copy for the whole module: the four Show switches and the two
// preferences of this station ("Corvana.ini"), and the company's access letter and sort letters
// (the first eight characters of SYS:CabinetOptions).
#include <cstdint>
#include <string>

#include "platform/runtime/values/str.h"

namespace crvm2 {

struct CabinetSettingsValues {
    uint8_t IncludeInactive = 0, IncludeClosed = 0, IncludeTerminated = 0, IncludeEmpty = 0;
    crv::Str<1> ShowPhotos, ShowNotes;
    crv::Str<1> ViewChange; // "0" view, "C" change, "D" no access; blank behaves as view
    crv::Str<1> CustSort, VendorSort, EmployeeSort, JobSort, EquipmentSort, ItemSort, AccountSort;
    int AccountWidth = 0;
    // The letters that decide the tree, to tell whether the settings window changed any.
    std::string treeLetters() const;
};
CabinetSettingsValues& CabinetSettings();

// FileCabinetRestraints of "Corvana.ini" (default "111110") into the settings, and back.
void loadRestraints();
bool saveRestraints(std::string& why);
// The first SYSTEMS record's options into the settings; sort letters that are blank or "0" get
// their defaults, which are written back (silently when that fails).
void loadCompanyOptions();
// Writes the access and sort letters into SYS:CabinetOptions. Only those eight characters of
// the stored record change, so what another station saved in the meantime is kept.
bool saveCompanyOptions(std::string& why);

} // namespace crvm2
