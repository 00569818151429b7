#pragma once
// The superintendent's overview of their open jobs, opened by the superintendent's sign-in
// with the job filter in REPORTFILTER.
namespace crvm2 {

void SuperBrowseJCHeader();

} // namespace crvm2
