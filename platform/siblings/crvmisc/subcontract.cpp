#include "platform/siblings/crvmisc/subcontract.h"

#include <string>

#include "crvdata/JCCOST.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/window.h"

namespace crvmisc {

using namespace crvdata;

namespace {

void showLine(const char* title, const std::string& job, const std::string& code, const std::string& description,
              const std::string& contract)
{
    crv::Window w("ViewSubcontract", title);
    w.width = 220;
    w.height = 80;
    const std::string lines[4][2] = {{"Job:", job}, {"Cost Code:", code}, {"Description:", description},
                                     {"Current Contract:", contract}};
    for (int i = 0; i < 4; ++i) {
        const int p = w.prompt(lines[i][0]);
        w.ctl(p).x = 6, w.ctl(p).y = 6 + i * 12, w.ctl(p).width = 60, w.ctl(p).height = 10;
        const int s = w.string(lines[i][1]);
        w.ctl(s).x = 70, w.ctl(s).y = 6 + i * 12, w.ctl(s).width = 144, w.ctl(s).height = 10;
    }
    const int close = w.button("Close");
    w.ctl(close).x = 160, w.ctl(close).y = 60, w.ctl(close).width = 54, w.ctl(close).height = 15;
    w.ctl(close).isCancel = true;
    w.open();
    while (w.accept())
        if (w.event() == crv::event::Accepted && w.field() == close)
            w.close();
}

} // namespace

void VIEWSUBCONTRACT(std::string_view job, std::string_view costCode)
{
    const JCCOST_Record kept = JCC;
    std::string description, contract;
    if (JCCOST.open() == 0) {
        JCCOST.clear();
        JCC.JobID = job;
        JCCOST.set(JCCOST.KeyJobID, JCCOST.KeyJobID);
        while (JCCOST.next() == 0 && JCC.JobID.clip() == crv::Str<10>(job).clip())
            if (JCC.EntryMask.clip() == crv::Str<14>(costCode).clip()) {
                description = JCC.Description.clip();
                contract = crv::format(crv::Value(JCC.CurrentBudget), "n-19.2");
                break;
            }
        JCCOST.close();
    }
    JCC = kept;
    showLine("Subcontract", std::string(job), std::string(costCode), description, contract);
}

void UPDATEAPSUBREV()
{
    showLine("Subcontract Review", JCC.JobID.str(), JCC.EntryMask.str(), JCC.Description.str(),
             crv::format(crv::Value(JCC.CurrentBudget), "n-19.2"));
}

} // namespace crvmisc
