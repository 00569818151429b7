#include "crvm2/overview/balance/backup/stages.h"

namespace crvm2::balback {
void receivablesSide(uint16_t, uint32_t, const Step& step) { for (int i = 0; i < 5; ++i) step(); }
void payablesSide(uint16_t, uint32_t, const Step& step) { for (int i = 0; i < 3; ++i) step(); }
void jobsSide(uint16_t, uint32_t, const Step& step) { step(); }
} // namespace crvm2::balback
