#pragma once
// The sales-tax tables of the receivables ledger: tax codes with their postal codes, local tax
// items, state and province rates, the postal-code rate list and the additional tax's labels.
namespace crvm2 {

void BrowseTaxCodes();   // "Sales Tax Codes"
void UpdateARTCode();    // "Update the ARTCode File": one code and its postal codes
void BrowseARTItem();    // "Local Tax Items", edited in the list
void BrowsePRStateTax(); // "State/Province Sales Taxes"
void UpdateTaxStates();  // "Update the PRState File"
void BrowseARZipTax();   // "Tax Rates by Zip Code"
void SetupVAT();         // "Setup for Additional Tax": the labels in the SYSTEMS buffer

} // namespace crvm2
