#pragma once
// The customer form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crvar {

void UPDATEARCUST();

} // namespace crvar
