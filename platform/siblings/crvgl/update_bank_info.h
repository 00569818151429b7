#pragma once
// The ledger's bank details of one checking account in their least form: the bank's name and
// routing number and the company's account number there. JOBFIELD "G"; GLOBALREQUEST 1 with the
// account number in ACCOUNTFIELD adds the record, 2 changes the one in the GLBANK buffer.
namespace crvgl {

void UPDATEBANKINFO();

} // namespace crvgl
