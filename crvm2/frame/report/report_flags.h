#pragma once
// The report road's module-wide requests, shared by every report procedure and thread.
#include <cstdint>

namespace crvm2 {

// 1: write the pages to a PDF file at the tail. Set by the previewer's PDF button or by an
// e-mail request; cleared when a run starts processing records and when the user cancels the
// PDF file dialog. It outlives the run, so the next run names its page files the module's way.
inline uint8_t ReportPdfWanted = 0;
// 1: open the PDF with its program once written.
inline uint8_t ReportViewPdf = 0;

} // namespace crvm2
