#include "platform/siblings/crveq/update_eqheader.h"

#include "crvdata/EQHEADER.h"
#include "platform/framework/window/least_record_form.h"

namespace crveq {

using namespace crvdata;

void UPDATEEQHEADER()
{
    static crv::FileManager files([]() -> crv::data::File& { return EQHEADER; }, "Equipment");
    crv::leastRecordForm("UpdateEQHeader", "Equipment", files, "Equipment ID:", {crv::ref(EQH.EquipmentID), "EQH:EquipmentID"}, "@s10", "Description:",
                         {crv::ref(EQH.Description), "EQH:Description"}, "@s40");
}

} // namespace crveq
