#include "crvm2/projectdocs/job_entry.h"

#include "crvdata/JCHEADER.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2::projectdocs {

crv::CodedEntry jobEntry(int entry, int pickList, crv::Str<10>& job, crv::Str<50>* name)
{
    using namespace crvdata;
    crv::CodedEntry c;
    c.entry = entry;
    c.pickList = pickList;
    c.blank = [&job] { return job.blank(); };
    c.found = [&job, name] {
        JCH.JobID = job;
        if (crvjc::jcheaderFiles().tryFetch(JCHEADER.KeyJobID) != 0)
            return false;
        if (name)
            *name = JCH.JobName;
        return true;
    };
    c.prime = [&job] { JCH.JobID = job; };
    c.take = [&job, name] {
        job = JCH.JobID;
        if (name)
            *name = JCH.JobName;
    };
    if (name)
        c.notTaken = [name] { name->clear(); };
    return c;
}

} // namespace crvm2::projectdocs
