#pragma once
// The employee form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crvpr {

void UPDATEPREMP();

} // namespace crvpr
