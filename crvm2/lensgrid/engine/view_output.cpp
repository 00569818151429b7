#include "crvm2/lensgrid/engine/view_output.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cerrno>
#include <cstring>

#include "crvdata/CRHEADER.h"
#include "crvm2/frame/open_document.h"
#include "crvm2/lensgrid/engine/data_slots.h"
#include "crvm2/lensgrid/engine/view_rows.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/sheet/workbook.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/values/text.h"

namespace crvm2::lensgrid {
namespace fs = std::filesystem;

namespace {

std::string flat(std::string s)
{
    for (char& c : s)
        if (c == '\t' || c == '\r' || c == '\n')
            c = ' ';
    return std::string(crv::trimView(s));
}

std::string lineCell(size_t c, const ViewLine& l)
{
    if ((l.kind == ViewLine::Heading || l.kind == ViewLine::Subtotal) && c == captionColumn())
        return l.caption;
    if (l.kind == ViewLine::Heading)
        return {};
    return lineCellText(c, l);
}

const std::string& pictureOf(const UsedRow& u)
{
    static thread_local std::string p;
    p = u.UQUSERPICTURE.blank() ? std::string(u.UQPICTURE.clip()) : std::string(u.UQUSERPICTURE.clip());
    return p;
}

// A spreadsheet number format for a number picture: its places, grouping and blank zero.
std::string numberFormat(const crv::Picture& p)
{
    std::string f = p.group ? "#,##0" : "0";
    if (p.places > 0)
        f += "." + std::string(size_t(p.places), '0');
    if (p.sign == crv::Picture::Sign::Parens)
        f += ";(" + f + ")";
    return p.blankZero ? f + ";-" + f + ";" : f;
}

} // namespace

std::string viewAsText(bool subtotalsOnly)
{
    std::string out;
    const size_t n = UsedQueue.records();
    for (size_t c = 1; c <= n; ++c)
        out += (c > 1 ? "\t" : "") + flat(UsedQueue.entry(c).UQCOLUMNNAME.str());
    out += "\n";
    for (const ViewLine& l : viewLines(subtotalsOnly)) {
        for (size_t c = 1; c <= n; ++c)
            out += (c > 1 ? "\t" : "") + flat(lineCell(c, l));
        out += "\n";
    }
    return out;
}

std::string writeViewWorkbook(const fs::path& path, const std::string& sheetName, bool subtotalsOnly)
{
    crv::Workbook book;
    crv::Worksheet& sheet = book.addSheet();
    std::string name;
    for (char c : sheetName)
        if (!std::strchr("[]:*?/\\", c))
            name += c;
    name = crv::clip(name.substr(0, 31));
    if (!name.empty())
        sheet.rename(name);
    const size_t n = UsedQueue.records();
    const crv::CellStyle bold = crv::CellStyle().setBold();
    for (uint32_t c = 1; c <= n; ++c) {
        const UsedRow& u = UsedQueue.entry(c);
        sheet.text({1, c}, u.UQCOLUMNNAME.clip(), bold);
        sheet.columnWidth(c, c, std::max(6.0, double(u.UQWIDTH) / 4.0));
    }
    sheet.freeze({2, 1});
    uint32_t row = 1;
    for (const ViewLine& l : viewLines(subtotalsOnly)) {
        ++row;
        const bool strong = l.kind != ViewLine::Detail;
        for (uint32_t c = 1; c <= n; ++c) {
            const UsedRow& u = UsedQueue.entry(c);
            const int slot = u.DATAQPOINTER;
            const crv::Picture& p = crv::parsePicture(pictureOf(u));
            const bool valued = l.kind == ViewLine::Detail || (l.kind == ViewLine::Total && u.UQTOTAL) ||
                                (l.kind == ViewLine::Subtotal && u.UQTOTAL);
            if (isNumericSlot(slot) && valued && c != (l.kind == ViewLine::Subtotal ? captionColumn() : 0)) {
                const double v = l.kind == ViewLine::Subtotal ? columnTotal(c, l.sums) : DataQueue.number(l.row, slot);
                crv::CellStyle s = strong ? bold : crv::CellStyle();
                if (p.kind == crv::PictureKind::Date) {
                    if (v != 0)
                        sheet.date({row, c}, crv::Date{int32_t(v)}, s);
                } else if (p.kind == crv::PictureKind::Time) {
                    sheet.text({row, c}, flat(crv::format(crv::Value(v), p)), s);
                } else {
                    // Rounded as the window's picture rounds it (the decimal nearest the real,
                    // half away from zero), so 1063.995 is 1064.00 here as there.
                    const int places = std::clamp(int(p.places), 0, 9);
                    sheet.number({row, c}, crv::Number::fromDouble(v).rounded(places).toDouble(),
                                 s.setFormat(numberFormat(p)));
                }
                continue;
            }
            const std::string t = flat(lineCell(c, l));
            if (!t.empty())
                sheet.text({row, c}, t, strong ? bold : crv::CellStyle());
        }
    }
    if (!book.save(path))
        return book.error();
    return {};
}

std::string writeViewText(const fs::path& path, bool subtotalsOnly)
{
    crv::SafeWrite out;
    if (const crv::IoResult r = out.begin(path); !r)
        return crv::reasonOf(r) + " Creating File";
    crv::IoResult r = out.write(viewAsText(subtotalsOnly));
    if (r)
        r = out.commit();
    if (!r)
        return crv::reasonOf(r) + " Adding Export";
    return {};
}

std::string sendToSpreadsheet(const std::string& title, bool subtotalsOnly)
{
    using namespace crvdata;
    // A view may show pay figures: the workbook is a work file of this user's alone, and a
    // workbook that cannot be written is reported, not replaced by something else.
    fs::path target;
    if (const crv::IoResult r = crv::workFilePath(std::string(crv::clip(USERID)) + "Lensgrid.xlsx", target); !r)
        return "The view cannot be sent to a spreadsheet: " + crv::reasonOf(r) + ".";
    if (const std::string why = writeViewWorkbook(target, title, subtotalsOnly); !why.empty())
        return "The view cannot be sent to a spreadsheet: " + why + ".";
    PDFFILENAME = target.string();
    OpenDocument(0, target.string());
    return {};
}

} // namespace crvm2::lensgrid
