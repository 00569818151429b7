#pragma once
// Who may see pay: the signed-on user's pay right, and the executive right that guards the pay
// of employees marked executive. Both are denied when the user's record cannot be read.
//
// What is pay is one rule for every road that shows or prints rows: every payroll data file, and
// the ledger's payroll lines (the postings that name an employee).
#include <cstdint>
#include <string_view>

namespace crvdata {

struct GLTRANS_Record;

struct PayRights {
    bool pay = false;
    bool executive = false;
    // The pay of an employee with this executive mark.
    bool seesPayOf(uint8_t executiveMark) const { return pay && (executiveMark != 1 || executive); }
    bool seesAll() const { return pay && executive; }
};

// The signed-on user's (USERID) rights from USERFILE; the USERFILE buffer is left as it was.
PayRights readPayRights();

// A payroll data file: its records are employees' pay, rates, withholdings or their prints.
bool isPayrollFile(std::string_view file);
// A file that holds payroll lines among others (the ledger's lines).
bool holdsPayrollLines(std::string_view file);
// A ledger line that names an employee: payroll posts it, and its amount is that employee's pay.
bool isPayrollLine(const GLTRANS_Record& line);
// Whether these rights see the amounts of the ledger line: any line but a payroll line, and a
// payroll line when the user sees that employee's pay (an employee whose record cannot be read
// counts as an executive). PREMP's buffer is left as it was.
bool seesLine(const PayRights& rights, const GLTRANS_Record& line);

} // namespace crvdata
