#include "crvm2/projectdocs/cost_codes.h"

#include "crvdata/JCCOST.h"
#include "platform/runtime/data/layout.h"

namespace crvm2::projectdocs {

using namespace crvdata;

bool costCodeExists(const crv::Str<10>& job, const crv::Str<14>& code)
{
    JCCOST.clear();
    const bool oneJob = !job.blank();
    if (oneJob) {
        JCC.JobID = job;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
    } else {
        JCCOST.set();
    }
    while (JCCOST.next() == 0) {
        if (oneJob && !crv::data::equalNoCase(JCC.JobID.clip(), job.clip()))
            break;
        if (crv::data::equalNoCase(JCC.EntryMask.clip(), code.clip()))
            return true;
    }
    JCCOST.clear();
    return false;
}

} // namespace crvm2::projectdocs
