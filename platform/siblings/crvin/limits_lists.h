#pragma once
// The saved-limits windows of the inventory module's reports, in the least form the favourite
// reports reopen: each lists the saved limits of its report (crvmisc/saved_limits.h).
namespace crvin {

void BROWSEINMASTERLISTLIMITS();
void BROWSEINPRICELISTLIMITS();
void BROWSEINSALESLISTLIMITS();
void BROWSEINPURCHASELISTLIMITS();
void BROWSEINLOCLISTLIMITS();
void BROWSEINSTOCKSTATLIMITS();
void BROWSEINVALUATIONLIMITS();
void BROWSEINCOUNTLIMITS();
void BROWSEINREORDERLIMITS();
void BROWSEINHISTORYLIMITS();

} // namespace crvin
