#include "crvm2/projectdocs/coded_entry.h"

#include "crvdata/JCHEADER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvjc/crvjc.h"

namespace crvm2::projectdocs {

using crvdata::Request;
using crvdata::Response;

namespace {
bool pick(crv::WindowManager& w, const CodedEntry& c)
{
    if (c.prime)
        c.prime();
    if (w.run(c.pickList, Request::Select) == Response::Completed) {
        c.take();
        return true;
    }
    if (c.notTaken)
        c.notTaken();
    return false;
}
} // namespace

int checkCodedEntry(crv::WindowManager& w, const CodedEntry& c)
{
    if (w.acceptingAll() || c.blank())
        return crv::level::Benign;
    if (!c.found() && !pick(w, c)) {
        w.window().display();
        return w.refuse(c.entry);
    }
    w.window().display();
    return crv::level::Benign;
}

int pressLookup(crv::WindowManager& w, const CodedEntry& c)
{
    w.window().update();
    pick(w, c);
    w.window().display();
    return crv::level::Notify;
}

} // namespace crvm2::projectdocs

namespace crvm2::projectdocs {

CodedEntry jobEntry(int entry, int pickList, crv::Str<10>& job)
{
    using namespace crvdata;
    CodedEntry c;
    c.entry = entry;
    c.pickList = pickList;
    c.blank = [&job] { return job.blank(); };
    c.found = [&job] {
        JCH.JobID = job;
        return crvjc::jcheaderFiles().tryFetch(JCHEADER.KeyJobID) == 0;
    };
    c.prime = [&job] { JCH.JobID = job; };
    c.take = [&job] { job = JCH.JobID; };
    return c;
}

} // namespace crvm2::projectdocs
