#pragma once
// The item form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crvin {

void UPDATEINMASTER();

} // namespace crvin
