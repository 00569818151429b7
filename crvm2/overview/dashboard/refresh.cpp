#include "crvm2/overview/dashboard/refresh.h"

#include "crvdata/APINV.h"
#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/ARINV.h"
#include "crvdata/ARINVREC.h"
#include "crvdata/ARRCPT.h"
#include "crvdata/EQPRIORC.h"
#include "crvdata/EQPRIORCM.h"
#include "crvdata/GLBAL.h"
#include "crvdata/GLFISCAL.h"
#include "crvdata/GLGROUP.h"
#include "crvdata/GLGRPMEM.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/GLSTMT.h"
#include "crvdata/GLTRANS.h"
#include "crvdata/JCCOST.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/PODETAIL.h"
#include "crvdata/POMASTER.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/overview/dashboard/figures.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "crvm2/overview/dashboard/sections.h"
#include "platform/runtime/data/transaction.h"

namespace crvm2 {
namespace {

// The files of the refresh's sections.
struct RefreshFiles : OpenedFiles {
    RefreshFiles()
        : OpenedFiles({&crvdata::SYSTEMS, &crvdata::ARINV, &crvdata::ARINVREC, &crvdata::ARRCPT, &crvdata::ARCUST,
                       &crvdata::APINV, &crvdata::APVENDOR, &crvdata::GLFISCAL, &crvdata::GLMASTER, &crvdata::GLBAL,
                       &crvdata::GLSTMT, &crvdata::GLGROUP, &crvdata::GLGRPMEM, &crvdata::JCHEADER, &crvdata::JCCOST,
                       &crvdata::GLTRANS, &crvdata::PRPRIOR, &crvdata::EQPRIORC, &crvdata::EQPRIORCM,
                       &crvdata::POMASTER, &crvdata::PODETAIL})
    {
    }
};

} // namespace

RefreshResult refreshOverview(char mode, uint32_t asOf, const std::function<void(int)>& progress)
{
    RefreshResult r;
    int pct = 0;
    auto step = [&] {
        pct += 10;
        if (progress)
            progress(pct);
    };
    if (progress)
        progress(0);
    RefreshFiles files;

    const bool company = mode == 'O';
    const bool withAR = mode != 'P';
    const bool withAP = mode != 'R';
    // One transaction over the flag files; when the locks are not granted in time the
    // flags are written one by one.
    int began = -1;
    if (withAR && withAP)
        began = crv::data::logout(5, crvdata::ARCUST, crvdata::APVENDOR);
    else if (withAR)
        began = crv::data::logout(5, crvdata::ARCUST);
    else
        began = crv::data::logout(5, crvdata::APVENDOR);
    r.transaction = began == 0;
    step();

    if (company)
        ov::cash(asOf);
    step();
    if (company) {
        ov::chooseStatement();
        ov::profit();
    }
    step();
    if (withAR)
        ov::receivables(r);
    step();
    if (withAP)
        ov::payables(r);
    step();
    if (company)
        ov::ratio();
    step();
    if (company)
        ov::jobs(asOf);
    step();
    if (company)
        ov::payroll(asOf);
    step();
    if (company)
        ov::equipment(asOf);
    step();
    if (company)
        ov::purchaseOrders(asOf);
    if (r.transaction)
        crv::data::commit();
    step();
    return r;
}

void refreshProfit()
{
    RefreshFiles files;
    ov::profit();
}

} // namespace crvm2
