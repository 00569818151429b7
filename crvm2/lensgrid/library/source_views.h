#pragma once
// The views of another company data set, read straight from its database: nothing of that
// company is copied, moved or written, and the current company's files are never touched.
#include <memory>
#include <string>
#include <vector>

#include "crvm2/lensgrid/library/view_records.h"
#include "platform/runtime/data/storage.h"

namespace crvm2::lensgrid {

class SourceViews {
public:
    // "" when the folder holds a company with views other than the current one, or the text
    // of "No Views Exist" or of the read's failure.
    std::string open(const std::string& folder);
    void close() { storage_.reset(); }
    // Every header, in file order.
    const std::vector<crvdata::CRHEADER_Record>& headers() const { return headers_; }
    // The view of the source id, with its columns and its standard limits record; false when
    // it is gone or cannot be read.
    bool read(uint32_t reportId, ViewDefinition& v, std::string& why);

private:
    bool readLimits(ViewDefinition& v, std::string& why);
    std::shared_ptr<crv::data::Storage> storage_;
    std::vector<crvdata::CRHEADER_Record> headers_;
};

} // namespace crvm2::lensgrid
