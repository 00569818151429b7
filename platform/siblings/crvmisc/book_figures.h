#pragma once
// The figures that forms print beside a record's own fields though the books keep them in other
// files: an account's balance and its debit or credit side (GLM:Balance, GLM:Debit, GLM:Credit),
// what a customer owes (ARC:Owed), and a job's previous certificates and current payment due on
// its application for payment (JCH:PreviousCertificates, JCH:CurrentPaymentDue).
namespace crvmisc {

// Registers them with the form kit, once for the process: the sibling modules keep these books.
void registerBookFigures();

} // namespace crvmisc
