#pragma once
// Entries whose value names a record of another file (an account, a batch, a vendor), each with
// its "..." button. Leaving the entry with a value that is not on file opens the file's pick
// list through the window's dispatch; the record picked replaces the value, a cancelled list
// puts the focus back on the entry. A blank (or 0) value is accepted unless the entry is
// required. The button opens the same list positioned at the value. In OK's pass nothing is
// looked up.
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

struct LookupEntry {
    int entry = 0, button = 0;
    int procedure = 0;               // the dispatch's number of the pick list
    bool required = false;
    std::function<bool()> empty;     // the entry holds no value
    std::function<bool()> onFile;    // its value names a record; leaves the key in the buffer
    std::function<void()> take;      // the picked record's id into the entry's field
};

// An account of the chart (GLMASTER, by GLM:KeyAccount).
LookupEntry accountLookup(crv::Str<12>& account, int procedure = 1);
// A payables batch (APBATCH, by its number) and a vendor (APVENDOR, by APV:KeyVendorID).
LookupEntry batchLookup(uint16_t& batch, int procedure);
LookupEntry vendorLookup(uint32_t& vendor, int procedure);

class LookupEntries {
public:
    // Declares prompt, entry and its "..." button (labelled buttonLabel) and registers them.
    int add(crv::WindowManager& m, const std::string& prompt, crv::Use use, const std::string& picture,
            const std::string& buttonLabel, LookupEntry lookup);
    // Handles the accept of one of the entries or buttons: true with level set when it did.
    bool take(crv::WindowManager& m, int feq, int& level) const;
    std::vector<int> entries() const;

private:
    std::vector<LookupEntry> all_;
};

} // namespace crvm2::setup
