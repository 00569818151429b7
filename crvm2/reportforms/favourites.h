#pragma once
// Favourite reports and the memorized forms they open.
namespace crvm2 {

void BrowseMemLimit();
void MemorizedQuillmark();

namespace reportforms {
// Brings every favourite in step with what it points to: a favourite whose limits record or
// view is gone is deleted, one whose title changed takes the new title.
void CheckFavourites();
} // namespace reportforms

} // namespace crvm2
