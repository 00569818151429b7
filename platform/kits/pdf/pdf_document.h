#pragma once
// PDF documents for merging: read files, move pages between documents, write the result.
// Each operation returns 0 on success and otherwise an error code; errorText() says what
// failed.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class QPDF;

namespace crv::pdf {

enum PdfError {
    PdfOk = 0,
    PdfNotInitialised = 1,
    PdfReadFailed = 2,
    PdfWriteFailed = 3,
    PdfBadPageRange = 4,
};

class PdfDocument {
public:
    PdfDocument();
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    int init();                                      // an empty document
    int read(const std::filesystem::path& file);     // the document of a file
    // Copies count pages of source, from its page first (1-based; count -1: to its end), into
    // this document before page at (1-based; -1: at the end). The source may be closed after.
    int insertPages(const PdfDocument& source, int at = -1, int first = 1, int count = -1);
    int write(const std::filesystem::path& file);
    void close();

    int pageCount() const;
    const std::string& errorText() const { return error_; }

private:
    int fail(int code, std::string text);

    std::shared_ptr<QPDF> pdf_;
    std::vector<std::shared_ptr<QPDF>> sources_; // pages copied from them refer to their data until written
    std::string error_;
};

// The documents one after another in a new file. Returns an empty text on success, else the
// failing step and file.
std::string mergePdfFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& into);

} // namespace crv::pdf
