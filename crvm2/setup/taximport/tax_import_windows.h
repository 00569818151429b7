#pragma once
// The windows of the tax import by postal code.
#include <vector>

#include "crvm2/setup/taximport/tax_import.h"

namespace crvm2 {

void ImportZipTax();       // "Import Taxes by Zip Code"
void UpdateZipTaxImport(); // "AR Tax by Zip Code  Import Source": the layout in the JCLIMITS buffer
void UpdateZipTaxItem();   // "Changing an Import Item": the current row of the layout's fields

namespace setup {
// The fields of the layout being edited, shared by the layout form and its item form.
inline std::vector<TaxLayoutField> ZipLayoutFields;
inline size_t ZipLayoutRow = 0;  // the row the item form edits, from 1; past the end: a new one
// "Errors Were Encountered": true when the user proceeds.
bool BrowseErrQue(const std::vector<TaxImportError>& errors);
} // namespace setup

} // namespace crvm2
