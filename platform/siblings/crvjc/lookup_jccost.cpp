#include "crvdata/JCCOST.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvjc {

using namespace crvdata;

void LOOKUPJCCOST()
{
    crv::Str<10> job = JCC.JobID; // the caller's job, kept while the list fills the buffer
    crv::WindowManager w("LookupJCCost", "Select a Cost Code");
    crv::BrowseClass b(w, jccostFiles());
    b.list({{"Cost Code", crv::ref(JCC.EntryMask), "s14", 60},
            {"Job", crv::ref(JCC.JobID), "s10", 44},
            {"Description", crv::ref(JCC.Description), "s100", 160}});
    b.sortOrders({{"", JCCOST.KeyJobCodeType, crv::ref(JCC.EntryMask)}});
    if (!job.blank())
        b.range(crv::ref(JCC.JobID), crv::ref(job));
    b.selectButton = w.window().button("&Select");
    b.closeButton = w.window().button("&Close");
    w.run();
}

} // namespace crvjc
