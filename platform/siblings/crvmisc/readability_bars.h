#pragma once
// The utility module's choice of readability bars for a printed list, in its least form: the
// colour of the bars behind every other line, or none. In and out through DECIMALVARIABLE: the
// colour as a number, -1 for no bars.
namespace crvmisc {

void READABILITYBARS();

} // namespace crvmisc
