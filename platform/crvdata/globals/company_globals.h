#pragma once

namespace crvdata {

// Sets the company globals (COMPANYNAME, CURRENTFISCALPERIOD) from the company's SYSTEMS record,
// as a company folder is opened. Returns 0 or the data layer's error; no record leaves them blank.
int loadCompanyGlobals();

} // namespace crvdata
