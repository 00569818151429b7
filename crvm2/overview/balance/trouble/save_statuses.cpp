#include <string>
#include <vector>

#include "crvdata/GLTRANS.h"
#include "crvm2/overview/balance/trouble/trouble_list.h"
#include "crvm2/overview/balance/trouble/trouble_queue.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2 {

using namespace crvdata;

namespace {

void reportFailure(const std::string& step)
{
    crv::message(crv::data::errorWithCode() + step, "", crv::Icon::None);
}

// The status another station left, into the queue entry at pos.
void takeStationsStatus(TroubleQueueType& q, size_t pos, uint8_t status)
{
    q.get(pos);
    q.QOK = q.SCANNEDOK = status;
    q.put();
}

} // namespace

TroubleSave saveTroubleStatuses()
{
    TroubleSave result;
    TroubleQueueType& q = TroubleQueue();
    std::vector<size_t> pending;
    for (size_t i = 1; i <= q.records(); ++i)
        if (q.entry(i).QOK != q.entry(i).SCANNEDOK)
            pending.push_back(i);
    if (pending.empty())
        return result;

    if (GLTRANS.open() != 0) {
        reportFailure(" Opening GLTrans");
        result.failed = true;
        return result;
    }
    if (crv::data::logout(5, GLTRANS) != 0) {
        reportFailure(" Saving GLTrans|The review statuses were not saved.");
        GLTRANS.close();
        result.failed = true;
        return result;
    }
    std::vector<size_t> saved;
    for (size_t pos : pending) {
        const TroubleEntry e = q.entry(pos);
        GLTRANS.clear();
        GLT.RecordID = e.TRANSRECORDID;
        if (GLTRANS.fetch(GLTRANS.KeyRecordID) != 0)
            continue; // removed since the scan
        if (GLT.TroubleStatus == e.QOK) {
            saved.push_back(pos);
            continue;
        }
        if (GLT.TroubleStatus != e.SCANNEDOK) {
            result.changedElsewhere.push_back(e.TRANSRECORDID);
            takeStationsStatus(q, pos, GLT.TroubleStatus);
            continue;
        }
        GLT.TroubleStatus = e.QOK;
        const int err = GLTRANS.put();
        if (err == 0) {
            saved.push_back(pos);
            ++result.written;
        } else if (crv::data::changedByAnotherStation(err)) {
            result.changedElsewhere.push_back(e.TRANSRECORDID);
            GLTRANS.clear();
            GLT.RecordID = e.TRANSRECORDID;
            if (GLTRANS.fetch(GLTRANS.KeyRecordID) == 0)
                takeStationsStatus(q, pos, GLT.TroubleStatus);
        } else {
            reportFailure(" Saving GLTrans");
            result.failed = true;
        }
    }
    if (crv::data::commit() != 0) {
        reportFailure(" Saving GLTrans|The review statuses were not saved.");
        result.failed = true;
        result.written = 0;
        saved.clear();
    }
    GLTRANS.close();
    for (size_t pos : saved) {
        q.get(pos);
        q.SCANNEDOK = q.QOK;
        q.put();
    }
    if (!result.changedElsewhere.empty()) {
        std::string ids;
        for (uint32_t id : result.changedElsewhere)
            ids += (ids.empty() ? "" : ", ") + std::to_string(id);
        crv::message("Another station changed the review status of these suspect transactions since the scan; "
                     "they keep the status that station set:|Rec # " + ids,
                     "Changed by Another Station", crv::Icon::Exclamation);
    }
    return result;
}

} // namespace crvm2
