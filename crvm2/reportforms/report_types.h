#pragma once
// The report types of custom forms: the key that names each type's form-print procedure, its
// display name, the user's access flag that guards it, whether the wage-rate check applies and
// what is prepared before a form of it prints from the form manager.
#include <string>
#include <string_view>
#include <vector>

#include "crvdata/USERFILE.h"

namespace crvm2::reportforms {

struct ReportType {
    int number;              // its row, 1 to 44
    const char* display;
    const char* key;         // "PrintGLTransFM"; the procedure is the key in capitals
    const char* module;      // "CRVGL"
    uint8_t crvdata::USERFILE_Record::*access; // null: no flag required
    bool wage;
    // Before printing: DECIMALVARIABLE and the sample-data procedure; sample "" with
    // setDecimal: the value alone; clearFilter: REPORTFILTER cleared as well.
    bool setDecimal;
    const char* decimal;
    const char* sample;
    bool clearFilter;
    const char* source;      // the data file its standard form prints over
};

const std::vector<ReportType>& reportTypes();
// Rows 30 and 40: the check forms.
const std::vector<ReportType>& checkTypes();
// By key, compared over 32 characters with trailing blanks ignored and with case; null when
// no type has it.
const ReportType* findReportType(std::string_view key, const std::vector<ReportType>& among = reportTypes());

// The user's per-type access: true when the type has no flag or the user's flag is set.
bool mayUseType(const ReportType* type, const crvdata::USERFILE_Record& user);

} // namespace crvm2::reportforms
