#include "crvm2/overview/jobs/all_jobs_marks.h"

#include <fmt/format.h>

#include "crvdata/JCHEADER.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::jobs {

using namespace crvdata;

std::string withoutMarks(std::string marks, uint32_t managerId, uint32_t superId)
{
    auto cut = [&](char kind, uint32_t id) {
        const std::string mark = fmt::format("{}{:07d}", kind, id % 10000000);
        if (const size_t at = marks.find(mark); at != std::string::npos)
            marks.erase(at, mark.size());
    };
    cut('P', managerId);
    cut('S', superId);
    return marks;
}

void removeManagerMarks(uint32_t managerId, uint32_t superId)
{
    const bool transaction = crv::data::logout(5, JCHEADER) == 0;
    bool failed = false;
    JCHEADER.set(JCHEADER.KeyJobID);
    while (JCHEADER.next() == 0) {
        const std::string before = std::string(JCH.ManagerMarks.clip());
        const std::string after = withoutMarks(before, managerId, superId);
        if (after == before)
            continue;
        JCH.ManagerMarks = after;
        if (JCHEADER.put() != 0) {
            crv::message(crv::data::errorWithCode() + " Saving JCHeader", "", crv::Icon::None);
            failed = true;
            break;
        }
    }
    if (!transaction)
        return;
    if (failed) {
        (void)crv::data::rollback();
        return;
    }
    if (crv::data::commit() != 0)
        crv::message(crv::data::errorWithCode() + " Saving JCHeader", "", crv::Icon::None);
}

} // namespace crvm2::jobs
