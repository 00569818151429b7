#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "platform/siblings/crveq/crveq.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crveq {

using namespace crvdata;

void BROWSEEQHEADER()
{
    crvmisc::pickRecord(EQHEADER, "BrowseEQHeader", "Select Equipment",
                        {{"Equipment ID", crv::ref(EQH.EquipmentID), "s10", 50}, {"Description", crv::ref(EQH.Description), "s40", 160}},
                        EQHEADER.KeyEquipmentID);
}

void BROWSEEQCODE()
{
    crvmisc::pickRecord(EQCODE, "BrowseEQCode", "Select a Cost Category",
                        {{"Category", crv::ref(EQD.CategoryID), "s10", 50}, {"Description", crv::ref(EQD.Description), "s30", 160}},
                        EQCODE.KeyCategoryID);
}

} // namespace crveq
