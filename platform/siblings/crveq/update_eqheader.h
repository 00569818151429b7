#pragma once
// The equipment form in its least form: the record in the buffer shown, its name changed
// when opened to change.
namespace crveq {

void UPDATEEQHEADER();

} // namespace crveq
