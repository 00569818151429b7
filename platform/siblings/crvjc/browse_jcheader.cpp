#include "crvdata/JCHEADER.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/runtime/values/date.h"
#include "platform/siblings/crvmisc/least_list.h"

namespace crvjc {

using namespace crvdata;
using crv::ref;
using crvmisc::Holds;
using crvmisc::LeastField;

void BROWSEJCHEADER()
{
    crvmisc::LeastList l;
    l.file = []() -> crv::data::File& { return JCHEADER; };
    l.browse = "BrowseJCHeader", l.title = "Select a Job", l.form = "UpdateJCJob", l.one = "Job";
    l.key = JCHEADER.KeyJobID;
    l.icon = "jc.ico";
    l.at = JCH.JobID.str();
    LeastField id{"Job ID", ref(JCH.JobID), "JCH:JobID", "s10", 44, 'L', Holds::Key};
    id.check = [] { return crvmisc::lengthMissing(std::string(JCH.JobID.clip()), JOBIDLEN, "Job numbers"); };
    LeastField active{"Active", ref(JCH.Active), "JCH:Active", "n1", 0};
    active.flag = true;
    LeastField closed{"Closed", ref(JCH.Closed), "JCH:Closed", "n1", 0};
    closed.flag = true;
    l.fields = {id,
                {"Job Name", ref(JCH.JobName), "JCH:JobName", "s50", 160, 'L', Holds::Required},
                {"Customer", ref(JCH.CustomerID), "JCH:CustomerID", "n_10b", 0, 'R', Holds::Customer},
                {"Address", ref(JCH.Address), "JCH:Address", "s50", 0},
                {"City", ref(JCH.City), "JCH:City", "s30", 0},
                {"State", ref(JCH.State), "JCH:State", "s2", 0, 'L', Holds::State},
                {"Zip", ref(JCH.Zip), "JCH:Zip", "s10", 0},
                {"Contract Date", ref(JCH.ContractDate), "JCH:ContractDate", "d1", 0},
                {"Income Account", ref(JCH.IncomeControl), "JCH:IncomeControl", "s12", 0, 'L', Holds::Account},
                active,
                closed};
    l.prime = [] {
        JCH.Active = 1;
        JCH.CreationDate = crv::today();
    };
    crvmisc::leastList(l);
}

void LOOKUPJCHEADER() { BROWSEJCHEADER(); }

} // namespace crvjc
