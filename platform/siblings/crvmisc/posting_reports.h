#pragma once
// VIEWPOSTINGREPORTS in its least form: the posting of the journal number in DECIMALVARIABLE,
// every ledger line it wrote, in a read-only list.
namespace crvmisc {

void VIEWPOSTINGREPORTS();

} // namespace crvmisc
