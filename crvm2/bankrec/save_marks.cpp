#include "crvm2/bankrec/save_marks.h"

#include <string>
#include <vector>

#include "crvdata/GLREC.h"
#include "crvdata/GLRECDET.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/bankrec/rec_files.h"
#include "crvm2/bankrec/rec_lists.h"
#include "crvm2/bankrec/statement_lines.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::bankrec {

using namespace crvdata;

namespace {

// The reason of the last failed file operation and the step, as the user is told.
int report(const std::string& step)
{
    const int code = crv::data::errorCode();
    crv::message(std::string(crv::clipView(crv::data::errorWithCode())) + step);
    return code ? code : crv::data::FileSystemErr;
}

// A failed step of a transaction: said, and everything the transaction wrote undone.
bool abandon(const std::string& step)
{
    report(step);
    const crv::data::KeptError kept;
    (void)crv::data::rollback();
    kept.restore();
    return false;
}

bool begin(std::initializer_list<crv::data::File*> files, const char* routine)
{
    if (crv::data::logout(5, files) == 0)
        return true;
    crv::message(std::string(crv::clipView(crv::data::errorWithCode())) +
                 "|The reconciliation work was not changed; please try again.", routine, crv::Icon::Exclamation);
    return false;
}

bool finish(const char* routine)
{
    if (crv::data::commit() == 0)
        return true;
    report(std::string("|while saving, ") + routine + "|Nothing was changed.");
    return false;
}

} // namespace

int CancelGLRecDet()
{
    const std::string account(GLR.AccountNumber.clip());
    for (const StoredLine& l : accountLines(account)) {
        if (l.marked < 3 || l.marked > 6)
            continue;
        if (GLRECDET.reget(l.position))
            return report(l.marked >= 5 ? "|during DELETE(GLRecDet), CancelGLRecDet03"
                                        : "|during GET(GLRecDet), CancelGLRecDet");
        if (GLRD.Marked == 5 || GLRD.Marked == 6) {
            if (GLRECDET.remove())
                return report("|during DELETE(GLRecDet), CancelGLRecDet03");
            continue;
        }
        const bool matchedNow = GLRD.Marked == 3;
        if (GLRD.Marked != 3 && GLRD.Marked != 4)
            continue;
        GLRD.Marked = matchedNow ? 0 : 2;
        if (GLRECDET.put())
            return report(matchedNow ? "|during PUT(GLRecDet), CancelGLRecDet01" : "|during PUT(GLRecDet), CancelGLRecDet02");
    }
    return 0;
}

bool CancelSession()
{
    OpenFiles f({&GLRECDET});
    if (!begin({&GLRECDET}, "Cancel Session"))
        return false;
    if (int e = CancelGLRecDet()) {
        crv::data::setError(e);
        const crv::data::KeptError kept;
        (void)crv::data::rollback();
        kept.restore();
        return false;
    }
    return finish("CancelSession");
}

bool SaveMarked()
{
    OpenFiles f({&GLTRANS, &GLRECDET});
    if (!begin({&GLTRANS, &GLRECDET}, "Save Work"))
        return false;
    auto& q = LedgerQueue();
    for (size_t i = 1; i <= q.records(); ++i) {
        const LedgerEntry& e = q.entry(i);
        GLTRANS.clear();
        GLT.RecordID = e.QRECORDID;
        if (int r = GLTRANS.fetch(GLTRANS.KeyRecordID)) {
            if (r == crv::data::RecordNotFoundErr)
                continue; // removed by another station since the list was read
            return abandon(" Reading GLTrans, SaveMarked01");
        }
        if (GLT.ClearedStatus == e.QCLEARED)
            continue;
        GLT.ClearedStatus = e.QCLEARED;
        if (GLTRANS.put())
            return abandon(" Saving GLTrans, SaveMarked01");
    }
    const std::string account(GLR.AccountNumber.clip());
    for (const StoredLine& l : accountLines(account)) {
        if (l.marked < 3 || l.marked > 6)
            continue;
        const bool matched = l.marked == 3 || l.marked == 6;
        if (GLRECDET.reget(l.position))
            return abandon(matched ? "|during PUT(GLRecDet), SaveMarked02" : "|during PUT(GLRecDet), SaveMarked03");
        GLRD.Marked = matched ? 2 : 0;
        if (GLRECDET.put())
            return abandon(matched ? "|during PUT(GLRecDet), SaveMarked02" : "|during PUT(GLRecDet), SaveMarked03");
    }
    return finish("SaveMarked");
}

bool AskSaveWork()
{
    const int answer = crv::message("This ends the current reconciliation session.|Do you wish to save the "
                                    "reconciliation work you |have done so far?",
                                    "Save Work?", crv::Icon::Question, "&Yes|&No", 1);
    return answer == 1 ? SaveMarked() : CancelSession();
}

} // namespace crvm2::bankrec
