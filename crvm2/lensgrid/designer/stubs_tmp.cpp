#include "crvm2/lensgrid/designer/designer.h"
namespace crvm2::lensgrid {
void ChangeFieldAttributes() {}
void SetupFormula() {}
void SetupRunningTotal() {}
void GetLogoFile() {}
void StandardLimitWindow() {}
}
