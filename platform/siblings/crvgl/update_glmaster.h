#pragma once
// The gl account form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crvgl {

void UPDATEGLMASTER();

} // namespace crvgl
