#pragma once
// The payables module's sample-data procedure for check forms: the signed-on user's check
// print rows (APCPRINT), one a check with its stub, from the checks the books hold.
namespace crvap {

// DECIMALVARIABLE names one check by its number, or (the form manager's 1, and the other
// sentinels crvmisc::asksForLatest names) asks for the company's latest checks; a company
// with no checks gets one sample check, marked as such.
void CREATEAPCPRINT();

} // namespace crvap
