#include "platform/siblings/crvar/check_alignment.h"

#include "platform/siblings/crvar/listing.h"
#include "platform/siblings/crvmisc/check_stocks.h"

namespace crvar {

namespace {

using crv::report::ControlType;

constexpr int kPanel = 3500;   // a third of the sheet, in thousandths of an inch
constexpr int kTop = 250;      // the sheet's first panel starts below the page's title
constexpr int kLine = 180;

struct Sheet {
    crv::report::Band& band;
    int n = 0;
    // The field's sample at (x, y), its name in small grey print just above it.
    void field(const std::string& name, const std::string& sample, int x, int y, int w)
    {
        auto& caption = band.add({"?NAME" + std::to_string(++n), ControlType::String, x, y - 110, w, 100});
        caption.text = name;
        caption.font = crv::report::Font{"Arial", 6, 0x707070};
        auto& value = band.add({"?FIELD" + std::to_string(n), ControlType::String, x, y, w, 160});
        value.text = sample;
        value.font = crv::report::Font{"Courier New", 10};
    }
    void frame(int y, const std::string& what)
    {
        auto& line = band.add({"?EDGE" + std::to_string(++n), ControlType::Line, 0, y, 8500, 0});
        line.colour = 0xA0A0A0;
        auto& name = band.add({"?PART" + std::to_string(n), ControlType::String, 100, y + 40, 3000, 120});
        name.text = what;
        name.font = crv::report::Font{"Arial", 7, 0x707070};
    }
};

} // namespace

void printCheckAlignment(const CheckAlignment& a)
{
    if (a.format.empty()) {
        crv::message("No check format is chosen.|Choose the check format, then print the alignment check.", a.title,
                     crv::Icon::Exclamation);
        return;
    }
    const crvmisc::CheckAt at = crvmisc::checkPlace(a.payables, a.format);
    if (at == crvmisc::CheckAt::None) {
        crv::message("Check format " + a.format +
                         " is not a standard check stock, so its fields have no standard places.|Line up a designed "
                         "format in the form designer.",
                     a.title, crv::Icon::Information);
        return;
    }
    const std::string name = a.title + " (" + a.format + ")";
    crv::report::Report report;
    report.jobName = name;
    report.detailArea = {0, 0, 8500, 11000};
    auto& title = report.header;
    title.x = 300, title.y = 40, title.w = 8000, title.h = 180;
    const char* where = at == crvmisc::CheckAt::Top ? "top" : at == crvmisc::CheckAt::Middle ? "middle" : "bottom";
    title.add({"?TITLE", ControlType::String, 0, 0, 8000, 160}).text =
        a.title + " (" + a.format + "): the check at the " + where + " of the sheet";
    title.back().font = crv::report::Font{"Arial", 8, 0x404040, 700};
    auto& band = report.addDetail("?SHEET", 3 * kPanel + kTop);
    Sheet sheet{band};
    const int checkPanel = at == crvmisc::CheckAt::Top ? 0 : at == crvmisc::CheckAt::Middle ? 1 : 2;
    for (int p = 0; p < 3; ++p) {
        const int y = kTop + p * kPanel;
        if (p == checkPanel) {
            sheet.frame(y, "Check");
            if (a.checkNumber)
                sheet.field("Check Number", "000000", 6800, y + 350, 1200);
            sheet.field("Date", "XX/XX/XXXX", 5400, y + 850, 1200);
            sheet.field(a.amount, "$***,***.**", 6800, y + 850, 1500);
            sheet.field("Amount in Words", std::string(54, 'X'), 600, y + 1350, 7000);
            sheet.field("Pay to the Order of", std::string(30, 'X'), 600, y + 1900, 4000);
            for (int i = 0; i < a.addressLines; ++i)
                sheet.field("Address " + std::to_string(i + 1), std::string(30, 'X'), 600, y + 2150 + i * 220, 4000);
        } else {
            sheet.frame(y, "Stub");
            const int room = (kPanel - 500) / (kLine + 110);
            for (size_t i = 0; i < a.stub.size() && int(i) < room; ++i)
                sheet.field(a.stub[i].first, a.stub[i].second, 400, y + 450 + int(i) * (kLine + 110), 7600);
        }
    }
    report.open();
    report.print(band);
    finishReport(report, name);
}

} // namespace crvar
