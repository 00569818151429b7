#pragma once
// The list of payables batches, in the least form that other modules call: opened with
// GLOBALREQUEST 4, it leaves the chosen batch in the APBATCH buffer and answers GLOBALRESPONSE 1
// (2 when closed). A batch is known by its number, kept as text in APB:BatchID.
namespace crvar {

void SELECTUPBAPBATCH();

} // namespace crvar
