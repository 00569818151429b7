#include "platform/siblings/crvmisc/posting_reports.h"

#include "crvdata/GLTRANS.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"

namespace crvmisc {

using namespace crvdata;

namespace {

crv::FileManager& ledgerLines()
{
    static crv::FileManager m([]() -> crv::data::File& { return GLTRANS; }, "GLTrans");
    return m;
}

} // namespace

void VIEWPOSTINGREPORTS()
{
    const GLTRANS_Record saved = GLT;
    crv::Decimal<7, 0> journal;
    journal = crv::Number(DECIMALVARIABLE);
    crv::WindowManager w("ViewPostingReports", "Posting Report - Journal " + journal.toString());
    crv::BrowseClass b(w, ledgerLines());
    b.list({{"Line", crv::ref(GLT.LineNo), "n_5", 24, 'R'},
            {"Date", crv::ref(GLT.TransDate), "d1", 40, 'R'},
            {"Account", crv::ref(GLT.AccountNumber), "s12", 50},
            {"Description", crv::ref(GLT.Description), "s40", 150},
            {"D/C", crv::ref(GLT.CreditDebit), "s1", 16},
            {"Amount", crv::ref(GLT.Amount), "n-19.2", 70, 'R'}});
    b.sortOrders({{"", GLTRANS.KeyJournalNo, {}}});
    b.range(crv::ref(GLT.JournalNo), crv::ref(journal));
    b.closeButton = w.window().button("&Close");
    w.run();
    GLT = saved;
}

} // namespace crvmisc
