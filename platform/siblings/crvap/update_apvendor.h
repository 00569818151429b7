#pragma once
// The vendor form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crvap {

void UPDATEAPVENDOR();

} // namespace crvap
