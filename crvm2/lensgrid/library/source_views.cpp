#include "crvm2/lensgrid/library/source_views.h"

#include <filesystem>

#include "crvm2/frame/stock_warning.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/data/company.h"
#include "platform/runtime/data/errors.h"

namespace crvm2::lensgrid {

using namespace crvdata;

namespace {

bool sameFolder(const std::string& a, const std::string& b)
{
    std::error_code e1, e2;
    const auto ca = std::filesystem::weakly_canonical(a, e1), cb = std::filesystem::weakly_canonical(b, e2);
    return !e1 && !e2 && ca == cb;
}

} // namespace

std::string SourceViews::open(const std::string& folder)
{
    headers_.clear();
    storage_.reset();
    const std::string none = "The selected directory does not contain any View descriptions.";
    if (folder.empty() || sameFolder(folder, crv::data::currentCompany()) || sameFolder(folder, DATAPATH.str()))
        return none;
    int err = 0;
    storage_ = crv::data::openOtherCompany(folder, err);
    if (!storage_)
        return none;
    auto cursor = storage_->cursor(CRHEADER.desc(), -1);
    if (!cursor)
        return none;
    cursor->toStart();
    CRHEADER_Record h{};
    crv::data::RowPos pos;
    int e = 0;
    while ((e = cursor->next(&h, pos)) == 0)
        headers_.push_back(h);
    if (e != crv::data::NoRecordErr) {
        // A folder without the views' table, or one this system cannot read.
        headers_.clear();
        storage_.reset();
        return none;
    }
    if (headers_.empty())
        return none;
    return {};
}

bool SourceViews::read(uint32_t reportId, ViewDefinition& v, std::string& why)
{
    v = ViewDefinition{};
    bool found = false;
    for (const CRHEADER_Record& h : headers_)
        if (h.ReportID == reportId) {
            v.header = h;
            found = true;
            break;
        }
    if (!found || !storage_) {
        why = "The view is no longer in the selected data set.";
        return false;
    }
    auto cursor = storage_->cursor(CRDETAIL.desc(), CRDETAIL.KeyReportID.index);
    if (!cursor) {
        why = lastErrorText() + " Reading CRDetail";
        return false;
    }
    CRDETAIL_Record c{};
    c.ReportID = reportId;
    cursor->toValue(&c);
    crv::data::RowPos pos;
    int e = 0;
    while ((e = cursor->next(&c, pos)) == 0 && c.ReportID == reportId)
        v.columns.push_back(c);
    if (e != 0 && e != crv::data::NoRecordErr) {
        why = lastErrorText() + " Reading CRDetail";
        return false;
    }
    return readLimits(v, why);
}

bool SourceViews::readLimits(ViewDefinition& v, std::string& why)
{
    if (v.header.FILTERTYPE != 2 || v.header.LimitID == 0)
        return true;
    StandardLimits l;
    l.job = jobStandardLimits(v.header.ReportType.view());
    crv::data::File& file = l.job ? static_cast<crv::data::File&>(JCLIMITS) : GLLIMITS;
    const int key = l.job ? JCLIMITS.KeyLimitID.index : GLLIMITS.KeyLimitID.index;
    void* record = l.job ? static_cast<void*>(&l.jc) : static_cast<void*>(&l.gl);
    auto cursor = storage_->cursor(file.desc(), key);
    const std::string step = std::string(" Reading ") + standardLimitsFile(l.job);
    if (!cursor) {
        why = lastErrorText() + step;
        return false;
    }
    (l.job ? l.jc.LimitID : l.gl.LimitID) = v.header.LimitID;
    cursor->toValue(record);
    crv::data::RowPos pos;
    const int e = cursor->next(record, pos);
    if (e == 0 && (l.job ? l.jc.LimitID : l.gl.LimitID) == v.header.LimitID)
        v.limits = l;
    else if (e != 0 && e != crv::data::NoRecordErr) {
        why = lastErrorText() + step;
        return false;
    }
    return true;
}

} // namespace crvm2::lensgrid
