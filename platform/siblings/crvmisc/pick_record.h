#pragma once
// The least form of a sibling module's pick list: a select list over a data file in the order
// of one of its keys (record order without one). The chosen record is left in the file's
// buffer with GLOBALRESPONSE 1; Close leaves 2 and the buffer as it was.
#include <string>
#include <vector>

#include "platform/runtime/data/file.h"
#include "platform/runtime/values/value.h"

namespace crvmisc {

struct PickColumn {
    std::string caption;
    crv::VarRef field; // a field of the file's buffer
    std::string picture;
    int width;
};

void pickRecord(crv::data::File& file, const std::string& procedure, const std::string& title,
                const std::vector<PickColumn>& columns, crv::data::KeyRef order = {});

} // namespace crvmisc
