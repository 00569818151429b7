#include "platform/siblings/crvar/update_arcust.h"

#include "crvdata/ARCUST.h"
#include "platform/framework/window/least_record_form.h"

namespace crvar {

using namespace crvdata;

void UPDATEARCUST()
{
    static crv::FileManager files([]() -> crv::data::File& { return ARCUST; }, "Customers");
    crv::leastRecordForm("UpdateARCust", "Customer", files, "Customer ID:", {crv::ref(ARC.CustomerID), "ARC:CustomerID"}, "@n10", "Customer Name:",
                         {crv::ref(ARC.CustomerName), "ARC:CustomerName"}, "@s50");
}

} // namespace crvar
