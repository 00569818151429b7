#include "crvdata/INMASTER.h"
#include "platform/siblings/crvin/crvin.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvin {

using namespace crvdata;

void BROWSEINMASTER()
{
    crvmisc::pickRecord(INMASTER, "BrowseINMaster", "Select an Item",
                        {{"Item ID", crv::ref(INM.ItemID), "s15", 64}, {"Description", crv::ref(INM.Description), "s40", 160}},
                        INMASTER.KeyItemID);
}

} // namespace crvin
