#pragma once
// Entries whose value names a record of another file (an account, a batch, a vendor), each with
// its "..." button. Leaving the entry with a value that is not on file opens the file's pick
// list through the window's dispatch; the record picked replaces the value, a cancelled list
// puts the focus back on the entry. A blank (or 0) value is accepted unless the entry is
// required. The button opens the same list positioned at the value. In OK's pass no list opens,
// but an account not in the chart is refused with a message (a dismissed list must not let it
// be saved, or postings would go to an account that does not exist).
// Every options window's look-up fields go through here.
#include <functional>
#include <string>
#include <vector>

#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/str.h"

namespace crvm2::setup {

struct LookupEntry {
    int entry = 0, button = 0;
    int procedure = 0;               // the dispatch's number of the pick list
    bool required = false;           // also when the entry control is marked required
    std::function<bool()> empty;     // the entry holds no value
    std::function<bool()> onFile;    // its value names a record; leaves the key in the buffer
    std::function<void()> take;      // the picked record's id into the entry's field
    std::function<std::string()> missing; // what OK says of a value not on file; none: OK does not check
};

// An account of the chart (GLMASTER, by GLM:KeyAccount). The chart is opened only for the
// look-up when the window does not hold it, so that it stays free for the account-number change.
LookupEntry accountLookup(crv::Str<12>& account, int procedure = 1);
// Whether the account is in the chart (GLMASTER, open on this thread); the record is left in
// the buffer when it is.
bool accountInChart(const crv::Str<12>& account);
// OK's check of an account field: "" when it is blank or in the chart (opened for the check when
// the window does not hold it), else what to say.
std::string missingAccount(const crv::Str<12>& account);
// A payables batch (APBATCH, by its number) and a vendor (APVENDOR, by APV:KeyVendorID).
LookupEntry batchLookup(uint16_t& batch, int procedure);
LookupEntry vendorLookup(uint32_t& vendor, int procedure);

// Declares prompt, entry and its "..." button (labelled buttonLabel); lookup comes back with
// both equate numbers set.
LookupEntry declareLookup(crv::WindowManager& m, const std::string& prompt, crv::Use use, const std::string& picture,
                          const std::string& buttonLabel, LookupEntry lookup);
// Handles the accept of the lookup's entry or button: true with level set when it did; false
// for any other control and, in OK's pass, for a value on file (the window's own handling
// applies). In OK's pass an account not in the chart is said and refused.
bool takeLookup(crv::WindowManager& m, const LookupEntry& lookup, int feq, int& level);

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
