#include "platform/kits/pdf/pdf_document.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>
#include <qpdf/Pipeline.hh>

#include <stdexcept>

#include "platform/runtime/files/safe_write.h"

namespace crv::pdf {

namespace {
// qpdf's output into a safe write; the first failure stops the writer with its reason.
class SafeWritePipeline : public Pipeline {
public:
    explicit SafeWritePipeline(SafeWrite& out) : Pipeline("safe write", nullptr), out_(out) {}
    void write(unsigned char const* data, size_t len) override
    {
        if (result_)
            result_ = out_.write(std::string_view(reinterpret_cast<const char*>(data), len));
        if (!result_)
            throw std::runtime_error(reasonOf(result_));
    }
    void finish() override {}
    const IoResult& result() const { return result_; }

private:
    SafeWrite& out_;
    IoResult result_;
};
} // namespace

PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

int PdfDocument::fail(int code, std::string text)
{
    error_ = std::move(text);
    return code;
}

int PdfDocument::init()
{
    close();
    try {
        pdf_ = std::make_shared<QPDF>();
        pdf_->emptyPDF();
    } catch (const std::exception& e) {
        pdf_.reset();
        return fail(PdfNotInitialised, e.what());
    }
    return PdfOk;
}

int PdfDocument::read(const std::filesystem::path& file)
{
    close();
    try {
        auto pdf = std::make_shared<QPDF>();
        pdf->setSuppressWarnings(true);
        pdf->processFile(file.c_str());
        pdf_ = std::move(pdf);
    } catch (const std::exception& e) {
        return fail(PdfReadFailed, e.what());
    }
    return PdfOk;
}

int PdfDocument::insertPages(const PdfDocument& source, int at, int first, int count)
{
    if (!pdf_ || !source.pdf_)
        return fail(PdfNotInitialised, "document not initialised");
    try {
        QPDFPageDocumentHelper target(*pdf_);
        auto from = QPDFPageDocumentHelper(*source.pdf_).getAllPages();
        const int total = int(from.size());
        if (count < 0)
            count = total - first + 1;
        if (first < 1 || count < 0 || first - 1 + count > total)
            return fail(PdfBadPageRange, "page range outside the document");
        auto pages = target.getAllPages();
        if (at != -1 && (at < 1 || at > int(pages.size()) + 1))
            return fail(PdfBadPageRange, "insert position outside the document");
        for (int i = 0; i < count; ++i) {
            QPDFPageObjectHelper page = from[size_t(first - 1 + i)];
            const int pos = at == -1 ? -1 : at + i; // 1-based position of the new page
            if (pos == -1 || pos > int(pages.size()))
                target.addPage(page, false);
            else
                target.addPageAt(page, true, pages[size_t(pos - 1)]);
            pages = target.getAllPages();
        }
        sources_.push_back(source.pdf_);
    } catch (const std::exception& e) {
        return fail(PdfReadFailed, e.what());
    }
    return PdfOk;
}

int PdfDocument::write(const std::filesystem::path& file)
{
    if (!pdf_)
        return fail(PdfNotInitialised, "document not initialised");
    // Through a temporary beside the target: the merge may replace one of its own sources,
    // which qpdf still reads from while it writes.
    SafeWrite out;
    if (IoResult r = out.begin(file); !r)
        return fail(PdfWriteFailed, reasonOf(r));
    SafeWritePipeline sink(out);
    try {
        QPDFWriter writer(*pdf_);
        writer.setOutputPipeline(&sink);
        writer.write();
    } catch (const std::exception& e) {
        // The disk's own words when the disk was the trouble.
        const std::string why = sink.result() ? std::string(e.what()) : reasonOf(sink.result());
        out.abandon();
        return fail(PdfWriteFailed, why);
    }
    if (!sink.result()) {
        out.abandon();
        return fail(PdfWriteFailed, reasonOf(sink.result()));
    }
    if (IoResult r = out.commit(); !r)
        return fail(PdfWriteFailed, reasonOf(r));
    return PdfOk;
}

void PdfDocument::close()
{
    pdf_.reset();
    sources_.clear();
    error_.clear();
}

int PdfDocument::pageCount() const
{
    if (!pdf_)
        return 0;
    return int(QPDFPageDocumentHelper(*pdf_).getAllPages().size());
}

std::string mergePdfFiles(const std::vector<std::filesystem::path>& files, const std::filesystem::path& into)
{
    if (files.empty())
        return "There are no files to merge.";
    PdfDocument target;
    if (target.read(files.front()) != PdfOk)
        return "Cannot read " + files.front().string() + ": " + target.errorText();
    for (size_t i = 1; i < files.size(); ++i) {
        PdfDocument next;
        if (next.read(files[i]) != PdfOk)
            return "Cannot read " + files[i].string() + ": " + next.errorText();
        if (target.insertPages(next) != PdfOk)
            return "Cannot merge " + files[i].string() + ": " + target.errorText();
    }
    if (target.write(into) != PdfOk)
        return "Cannot write " + into.string() + ": " + target.errorText();
    return {};
}

} // namespace crv::pdf
