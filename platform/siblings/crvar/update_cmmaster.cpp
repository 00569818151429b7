#include "platform/siblings/crvar/update_cmmaster.h"

#include "crvdata/CMMASTER.h"
#include "platform/framework/window/least_record_form.h"

namespace crvar {

using namespace crvdata;

void UPDATECMMASTER()
{
    static crv::FileManager files([]() -> crv::data::File& { return CMMASTER; }, "Contacts");
    crv::leastRecordForm("UpdateCMMaster", "Contact", files, "Contact:", {crv::ref(CMM.RecordID), "CMM:RecordID"}, "@n10", "Name:",
                         {crv::ref(CMM.Name), "CMM:Name"}, "@s50");
}

} // namespace crvar
