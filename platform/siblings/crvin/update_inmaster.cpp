#include "platform/siblings/crvin/update_inmaster.h"

#include "crvdata/INMASTER.h"
#include "platform/framework/window/least_record_form.h"

namespace crvin {

using namespace crvdata;

void UPDATEINMASTER()
{
    static crv::FileManager files([]() -> crv::data::File& { return INMASTER; }, "Items");
    crv::leastRecordForm("UpdateINMaster", "Item", files, "Item ID:", {crv::ref(INM.ItemID), "INM:ItemID"}, "@s15", "Description:",
                         {crv::ref(INM.Description), "INM:Description"}, "@s60");
}

} // namespace crvin
