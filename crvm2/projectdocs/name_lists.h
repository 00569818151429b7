#pragma once
// The module-wide name pick lists of the punch list and the call log: each name once (equal
// character for character, case included, trailing blanks ignored), sorted ascending, kept for
// as long as the module is loaded. PickedName carries a pick list's choice back to its form.
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/values/str.h"

namespace crvm2::projectdocs {

class NameList {
public:
    void add(std::string_view name); // in sorted place, unless present
    const std::vector<std::string>& names() const { return names_; }
    void clear() { names_.clear(); }

private:
    std::vector<std::string> names_;
};

extern NameList InspectorQ;
extern NameList UserQ;
extern NameList ContactQ;
extern crv::Str<50> PickedName;

// "Inspector Lookup", "Logged by Lookup", "Contact Lookup": Select (or a double click) puts the
// highlighted name into PickedName; Cancel leaves it as it was.
void BrowseInspectorQ();
void BrowseUserQ();
void BrowseContactQ();

// Clears PickedName, runs the pick list and copies a non-blank choice into target.
template <size_t N>
bool pickName(void (*pickList)(), crv::Str<N>& target)
{
    PickedName.clear();
    pickList();
    if (PickedName.blank())
        return false;
    target = PickedName.clip();
    return true;
}

} // namespace crvm2::projectdocs
