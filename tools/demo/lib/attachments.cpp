// Documents in the file cabinet: lien waivers, insurance certificates and site photographs on a
// few vendors, customers, jobs, employees and pieces of equipment, each stored in its "Doc"
// archive under the names every window shares, and a few notes beside them.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>
#include <stdexcept>
#include <string>

#include "crvdata/files.h"
#include "platform/kits/zip/zip_archive.h"
#include "platform/runtime/data/company.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "tools/demo/lib/books.h"

namespace demo {

namespace {

// A one-page PDF that says what the document is.
std::string pdfDocument(const std::string& title, const std::string& line)
{
    auto esc = [](std::string s) {
        std::string o;
        for (char c : s)
            o += (c == '(' || c == ')' || c == '\\') ? std::string("\\") + c : std::string(1, c);
        return o;
    };
    const std::string text = "BT /F1 18 Tf 72 720 Td (" + esc(title) + ") Tj 0 -28 Td /F1 11 Tf (" + esc(line) + ") Tj ET";
    const std::string objects[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> >> >>",
        "<< /Length " + std::to_string(text.size()) + " >>\nstream\n" + text + "\nendstream",
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    };
    std::string pdf = "%PDF-1.4\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < std::size(objects); ++i) {
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t o : offsets) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%010zu 00000 n \n", o);
        pdf += buf;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

// A small site photograph: a 24-bit bitmap of sky over ground, tinted by the seed.
std::string bitmap(uint32_t seed)
{
    const int w = 96, h = 64, pad = (4 - w * 3 % 4) % 4;
    std::string px;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool sky = y > h / 3;
            px += char(sky ? 200 : 40 + (seed * 37) % 60);               // blue
            px += char(sky ? 170 + y : 90 + (x + seed) % 40);            // green
            px += char(sky ? 120 : 110 + (seed * 11) % 80);              // red
        }
        px.append(size_t(pad), '\0');
    }
    auto le = [](uint32_t v, int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char((v >> (8 * i)) & 0xFF);
        return s;
    };
    return "BM" + le(uint32_t(54 + px.size()), 4) + le(0, 4) + le(54, 4) + le(40, 4) + le(w, 4) + le(h, 4) + le(1, 2) +
           le(24, 2) + le(0, 4) + le(uint32_t(px.size()), 4) + le(2835, 4) + le(2835, 4) + le(0, 4) + le(0, 4) + px;
}

struct Document {
    std::string file;    // the name the user attached it from
    std::string kind;    // IMG:ImageType
    std::string bytes;
};

class Cabinet {
public:
    explicit Cabinet(Books& b) : b_(b), folder_(crv::data::currentCompany())
    {
        if (crvdata::IMAGES.open() || crvdata::NOTES.open())
            throw std::runtime_error("IMAGES, NOTES: " + crv::data::errorWithCode());
    }
    ~Cabinet()
    {
        crvdata::IMAGES.close();
        crvdata::NOTES.close();
    }
    Cabinet(const Cabinet&) = delete;
    Cabinet& operator=(const Cabinet&) = delete;

    void attach(const char* type, uint32_t numeric, const std::string& text, const std::string& caption,
                const Document& d, crv::Date date)
    {
        using namespace crvdata;
        IMAGES.clear();
        if (IMAGES.primeAutoInc())
            throw std::runtime_error("IMAGES: " + crv::data::errorWithCode());
        const int32_t id = IMG.RecordID;
        IMG.Type = type;
        IMG.NumericID = int32_t(numeric);
        IMG.StringID = text;
        IMG.Caption = caption;
        IMG.ImageType = d.kind;
        IMG.Filename = "C:\\Scans\\" + d.file;
        IMG.FileDate = date;
        IMG.FileTime = crv::Time(8 * 360000 + 1);
        if (IMAGES.add())
            throw std::runtime_error("IMAGES: " + crv::data::errorWithCode());
        const std::string ext = d.file.substr(d.file.rfind('.') + 1);
        std::string upper = ext;
        for (char& c : upper)
            c = char(std::toupper(static_cast<unsigned char>(c)));
        crv::ZipArchive zip;
        const std::string archive = (std::filesystem::path(folder_) / crvmisc::archiveName(id)).string();
        if (!zip.open(archive, crv::ZipArchive::Update) || !zip.addBytes(crvmisc::copyName(id, upper), d.bytes) ||
            !zip.setComment(crvmisc::archiveComment(id)) || !zip.close())
            throw std::runtime_error("attachment archive: " + zip.error());
    }

    void note(const std::function<void()>& owner, const std::string& heading, const std::string& text, crv::Date date)
    {
        using namespace crvdata;
        NOTES.clear();
        if (NOTES.primeAutoInc())
            throw std::runtime_error("NOTES: " + crv::data::errorWithCode());
        owner();
        NOTE.Heading = heading;
        NOTE.Note = text;
        NOTE.Date = date;
        NOTE.UserID = "ADM";
        if (NOTES.add())
            throw std::runtime_error("NOTES: " + crv::data::errorWithCode());
    }

private:
    Books& b_;
    std::string folder_;
};

} // namespace

void writeAttachments(Books& b)
{
    using namespace crvdata;
    Cabinet c(b);
    const crv::Date day = b.today;
    const size_t vendors = std::min<size_t>(b.vendors.size(), 3);
    for (size_t i = 0; i < vendors; ++i) {
        const Vendor& v = b.vendors[i];
        c.attach("APVendor", v.id, "", "Insurance certificate " + std::to_string(i + 1),
                 {"Insurance certificate.pdf", "PDF",
                  pdfDocument("Certificate of Liability Insurance", v.name + ", general liability and workers' comp")},
                 crv::Date(day - 30 * int(i + 1)));
        c.attach("APVendor", v.id, "", "Lien waiver",
                 {"Lien waiver.txt", "TXT",
                  "CONDITIONAL WAIVER AND RELEASE ON PROGRESS PAYMENT\r\n\r\nClaimant: " + v.name +
                      "\r\nThe claimant releases its lien rights through the date of this waiver.\r\n"},
                 crv::Date(day - 10));
        c.note([&] { NOTE.VendorID = v.id; }, "W-9 on file", "Current W-9 received; 1099 vendor.", day - 45);
    }
    const size_t customers = std::min<size_t>(b.customers.size(), 2);
    for (size_t i = 0; i < customers; ++i) {
        const Customer& cu = b.customers[i];
        c.attach("ARCust", cu.id, "", "Signed contract",
                 {"Contract.pdf", "PDF", pdfDocument("Construction Contract", "Owner: " + cu.name)}, day - 90);
        c.note([&] { NOTE.CustomerID = cu.id; }, "Billing contact", "Send pay applications to accounts payable.", day - 20);
    }
    size_t jobs = 0;
    for (const auto& j : b.jobs) {
        if (!j->active || j->closed || jobs == 3)
            continue;
        ++jobs;
        c.attach("JCHeader", 0, j->id, "Site photo", {"Site photo.bmp", "Bitmap", bitmap(uint32_t(jobs))}, day - 7);
        c.attach("JCHeader", 0, j->id, "Notice to proceed",
                 {"Notice to proceed.pdf", "PDF", pdfDocument("Notice to Proceed", j->name)}, day - 60);
        c.note([&] { NOTE.JobID = j->id; }, "Site access", "Gate code changes weekly; ask the superintendent.", day - 5);
    }
    const size_t employees = std::min<size_t>(b.employees.size(), 2);
    for (size_t i = 0; i < employees; ++i) {
        const Employee& e = b.employees[i];
        c.attach("PREmp", e.id, "", "I-9 and W-4",
                 {"New hire papers.pdf", "PDF", pdfDocument("New Hire Papers", e.name)}, day - 200);
    }
    const size_t equipment = std::min<size_t>(b.equipment.size(), 2);
    for (size_t i = 0; i < equipment; ++i) {
        const Equipment& q = b.equipment[i];
        c.attach("EQHeader", 0, q.id, "Service record",
                 {"Service record.txt", "TXT", "Serviced: oil, filters, greased fittings.\r\nNext service at 250 hours.\r\n"},
                 day - 15);
        c.attach("EQHeader", 0, q.id, "Photo", {"Unit photo.bmp", "Bitmap", bitmap(uint32_t(10 + i))}, day - 15);
    }
}

} // namespace demo
