#include "crvdata/JCHEADER.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvjc {

using namespace crvdata;

void BROWSEJCHEADER()
{
    crv::Str<10> asked = JCH.JobID;
    crv::WindowManager w("BrowseJCHeader", "Select a Job");
    crv::BrowseClass b(w, jcheaderFiles());
    b.list({{"Job ID", crv::ref(JCH.JobID), "s10", 44}, {"Job Name", crv::ref(JCH.JobName), "s50", 160}});
    b.sortOrders({{"", JCHEADER.KeyJobID, crv::ref(JCH.JobID)}});
    b.selectButton = w.window().button("&Select");
    b.closeButton = w.window().button("&Close");
    struct AtAsked : crv::WindowService {
        crv::BrowseClass& b;
        std::string job;
        AtAsked(crv::BrowseClass& b, std::string job) : b(b), job(std::move(job)) {}
        void opened(crv::WindowManager&) override
        {
            if (!job.empty())
                b.locate(job);
        }
    } at(b, asked.str());
    w.addService(at);
    w.run();
}

void LOOKUPJCHEADER() { BROWSEJCHEADER(); }

} // namespace crvjc
