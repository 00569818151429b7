#include "crvm2/overview/ledgers/ledgers.h"
namespace crvm2 {
void OVViewARCust() {}
} // namespace crvm2
