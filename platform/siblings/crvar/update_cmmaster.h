#pragma once
// The contact form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crvar {

void UPDATECMMASTER();

} // namespace crvar
