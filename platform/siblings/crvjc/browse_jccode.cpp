#include "crvdata/JCCODE.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvjc {

using namespace crvdata;

void BROWSEJCCODE()
{
    crvmisc::pickRecord(JCCODE, "BrowseJCCode", "Select a Cost Code",
                        {{"Cost Code", crv::ref(JCD.CostCode), "s10", 50}, {"Description", crv::ref(JCD.Description), "s60", 160}});
}

} // namespace crvjc
