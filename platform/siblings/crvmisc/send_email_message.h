#pragma once
// The miscellaneous module's mail sender, as other modules call it: REPORTFILTER names what to
// send. "Email" sends a test message through this station's mail settings to the log-in address
// (else the sender address) and tells the user how it went.
namespace crvmisc {

void SENDEMAILMESSAGE();

} // namespace crvmisc
