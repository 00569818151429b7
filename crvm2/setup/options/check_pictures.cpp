#include "crvm2/setup/options/check_pictures.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/kits/previewer/page_image.h"
#include "platform/runtime/files/temp_name.h"
#include "platform/runtime/report/page.h"

namespace crvm2::setup {

namespace {

namespace fs = std::filesystem;
using crv::report::Align;
using crv::report::Page;
using crv::report::PageOp;

constexpr crv::report::Colour kShade = 0xE0E0E0, kLine = 0x606060, kInk = 0x202020, kGreen = 0xD8ECD8;

bool has(const std::string& text, const char* part)
{
    std::string lower;
    for (char c : text)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find(part) != std::string::npos;
}

void box(Page& p, int x, int y, int w, int h, crv::report::Colour fill = crv::report::NoColour)
{
    PageOp b(PageOp::Box, x, y, w, h);
    b.colour = kLine;
    b.fill = fill;
    p.ops.push_back(b);
}

void line(Page& p, int x, int y, int w, int h = 0)
{
    PageOp l(PageOp::Line, x, y, w, h);
    l.colour = kLine;
    p.ops.push_back(l);
}

void text(Page& p, int x, int y, int w, const std::string& s, int size = 14, Align a = Align::Left)
{
    PageOp t(PageOp::Text, x, y, w, size * 18);
    t.font.size = size;
    t.font.colour = kInk;
    t.align = a;
    t.text = s;
    p.ops.push_back(t);
}

// The check: payee line, amount box, date, signature and the bank line at its foot.
void check(Page& p, int x, int y, int w, int h, bool shaded, bool magnetic)
{
    box(p, x, y, w, h, shaded ? kGreen : crv::report::NoColour);
    text(p, x + 150, y + 120, 3000, magnetic ? "BLANK CHECK STOCK" : "COMPANY NAME", 16);
    text(p, x + w - 2300, y + 120, 2100, "No. 1001", 14, Align::Right);
    text(p, x + w - 2300, y + 450, 900, "DATE", 12);
    line(p, x + w - 1700, y + 650, 1500);
    text(p, x + 150, y + 900, 2000, "PAY TO THE ORDER OF", 12);
    line(p, x + 2000, y + 1100, w - 3900);
    box(p, x + w - 1800, y + 850, 1600, 300, shaded ? kShade : crv::report::NoColour);
    line(p, x + 150, y + 1450, w - 2000);
    text(p, x + w - 1750, y + 1300, 1500, "DOLLARS", 12);
    line(p, x + w - 3400, y + h - 650, 3200);
    text(p, x + w - 3400, y + h - 600, 3200, "AUTHORIZED SIGNATURE", 10, Align::Center);
    text(p, x + 600, y + h - 330, w - 1200, magnetic ? "MICR   :000000000:  0000000000\"  1001" : ":000000000:  0000000000\"  1001", 12);
}

// A stub: a heading band and the lines of what the check pays.
void stub(Page& p, int x, int y, int w, int h, bool shaded, bool multiRate, bool payroll)
{
    box(p, x, y, w, h);
    box(p, x + 100, y + 100, w - 200, 300, shaded ? kShade : crv::report::NoColour);
    const int columns = payroll ? (multiRate ? 7 : 5) : 4;
    for (int c = 1; c < columns; ++c)
        line(p, x + 100 + (w - 200) * c / columns, y + 100, 0, h - 250);
    for (int r = y + 650; r < y + h - 200; r += 300)
        line(p, x + 100, r, w - 200);
    text(p, x + 150, y + 150, 3000, payroll ? "EARNINGS  DEDUCTIONS  NET PAY" : "INVOICE  DATE  AMOUNT", 11);
}

Page stockPage(bool payables, const std::string& code, const std::string& description)
{
    const bool dotMatrix = has(description, "dot matrix");
    const bool magnetic = has(description, "magnetic") || has(code, "magnetic");
    const bool shaded = !has(description, "no shaded") && !has(code, "(b)");
    const bool multiRate = has(description, "multi-rate");
    const bool payroll = !payables;
    Page p;
    // A dot-matrix form is continuous paper, 9.5 inches with its tractor strips.
    p.size = dotMatrix ? crv::report::PageSize{9500, 11000} : crv::report::PageSize{8500, 11000};
    int left = 250, width = p.size.width - 500;
    if (dotMatrix) {
        for (int side : {0, p.size.width - 500}) {
            box(p, side, 0, 500, p.size.height, kShade);
            for (int y = 250; y < p.size.height; y += 500) {
                PageOp hole(PageOp::Ellipse, side + 150, y - 100, 200, 200);
                hole.colour = kLine;
                hole.fill = 0xFFFFFF;
                p.ops.push_back(hole);
            }
        }
        left = 600, width = p.size.width - 1200;
    }
    // Three panels of a third of the sheet: the check takes the one its description names.
    const int panel = (p.size.height - 500) / 3;
    int at = 2; // bottom
    if (has(description, "check on top") || has(description, "check top"))
        at = 0;
    else if (has(description, "middle"))
        at = 1;
    else if (magnetic)
        at = 0;
    for (int i = 0; i < 3; ++i) {
        const int y = 250 + i * panel;
        if (i == at)
            check(p, left, y + 50, width, panel - 100, shaded, magnetic);
        else
            stub(p, left, y + 50, width, panel - 100, shaded, multiRate, payroll);
    }
    text(p, 0, p.size.height - 230, p.size.width, code, 12, Align::Center);
    return p;
}

// The picture's file: drawn when it is not there yet.
std::string drawn(const std::string& name, const Page& page)
{
    fs::path folder;
    if (!crv::privateWorkFolder(folder))
        return {};
    folder /= "check-pictures";
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::string safe;
    for (char c : name)
        safe += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    const fs::path png = folder / (safe + ".png");
    if (fs::is_regular_file(png, ec) && fs::file_size(png, ec) > 0)
        return png.string();
    const fs::path pageFile = folder / (safe + ".page");
    try {
        crv::report::writePageFile(pageFile, page);
    } catch (const std::exception&) {
        return {};
    }
    const std::string why = crv::previewer::renderPageImage(pageFile, png, 36);
    fs::remove(pageFile, ec);
    return why.empty() ? png.string() : std::string();
}

} // namespace

std::string checkStockPicture(bool payables, const std::string& code, const std::string& description)
{
    if (code.empty() || has(code, "custom") || has(code, "quillmark"))
        return {};
    // A picture is drawn again when its drawing changes: the version is part of the name.
    return drawn(std::string("stock-v1-") + (payables ? "AP-" : "PR-") + code, stockPage(payables, code, description));
}

std::string copiesPicture(bool collated)
{
    Page p;
    p.size = {8500, 4000};
    const char* const order = collated ? "123123" : "112233";
    for (int i = 0; i < 6; ++i) {
        // Copies printed together stand together.
        const int set = collated ? i / 3 : i / 2, x = 300 + i * 1250 + set * 300;
        // Each copy a small stack: the sheet and a shadow behind it.
        box(p, x + 120, 620, 1000, 1300, kShade);
        box(p, x, 500, 1000, 1300, 0xFFFFFF);
        text(p, x, 900, 1000, std::string(1, order[i]), 28, Align::Center);
    }
    text(p, 0, 2400, p.size.width, collated ? "Collated: each copy printed whole" : "Uncollated: each page printed twice",
         24, Align::Center);
    return drawn(std::string("copies-v2-") + (collated ? "collated" : "uncollated"), p);
}

} // namespace crvm2::setup
