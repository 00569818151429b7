#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/PDRFI.h"
#include "crvdata/POLIMITS.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/projectdocs/project_files.h"
#include "crvm2/projectdocs/projectdocs.h"
#include "crvm2/projectdocs/rfi_form.h"
#include "crvm2/projectdocs/rfi_limits.h"
#include "crvm2/projectdocs/rfi_pages.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/kits/previewer/print_preview.h"
#include "platform/runtime/values/text.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"

namespace crvm2 {

using namespace crvdata;
using namespace projectdocs;

namespace {

constexpr const char* kDummy = "9999999999";

// The RFI numbers the "Generate RFIs" limits select, in number order.
std::vector<std::string> rangeNumbers()
{
    std::vector<std::string> numbers;
    const bool selected = POL.SelectedPONumbers == 1;
    const crv::Str<15> from = POL.POFrom.view().substr(0, 15), to = POL.POTo.view().substr(0, 15);
    PDRFI.clear();
    if (selected) {
        PDR.Number = from;
        PDRFI.set(PDRFI.KeyNumber, PDRFI.KeyNumber);
    } else {
        PDRFI.set(PDRFI.KeyNumber);
    }
    while (PDRFI.next() == 0) {
        if (selected && crv::compareText(crv::upper(PDR.Number.clip()), crv::upper(to.clip())) > 0)
            break;
        numbers.push_back(PDR.Number.str());
    }
    return numbers;
}

// The addressee's own address, for a vendor or customer.
void addresseeAddress(RfiParties& p)
{
    const char kind = p.sentToType.empty() ? ' ' : p.sentToType[0];
    if (kind == 'S' || kind == 'V') {
        APVENDOR.clear();
        APV.VendorID = PDR.SentToID;
        if (crvap::apvendorFiles().tryFetch(APVENDOR.KeyVendorID) == 0)
            p.sentToAddress = {APV.Address.str(), APV.Address2.str(), cityLine(APV.City.clip(), APV.State.clip(), APV.Zip.clip())};
    } else if (kind == 'C') {
        ARCUST.clear();
        ARC.CustomerID = PDR.SentToID;
        if (crvar::arcustFiles().tryFetch(ARCUST.KeyCustomerID) == 0)
            p.sentToAddress = {ARC.Address.str(), ARC.Address2.str(), cityLine(ARC.City.clip(), ARC.State.clip(), ARC.Zip.clip())};
    }
}

RfiPage pageOf(const std::string& number, const Lines& company)
{
    RfiPage page;
    PDRFI.clear();
    PDR.Number = number;
    if (pdrfiFiles().tryFetch(PDRFI.KeyNumber) != 0)
        return page; // an RFI that is not there prints no page
    page.number = PDR.Number.str();
    RfiParties p{PDR.From.str(), PDR.FromType.str(), PDR.SentTo.str(), PDR.SentToType.str(), {}};
    addresseeAddress(p);
    page.by = submittedBy(p, company);
    page.to = submittedTo(p, company);
    return page;
}

std::string nothingToPrint(int64_t records)
{
    if (records == 0)
        return "The primary file has no records!";
    if (records == 1)
        return "Your Limits have excluded the one record!";
    if (records == 2)
        return "Your Limits have excluded both records!";
    return "Your Limits have excluded all " + std::to_string(records) + " records!";
}

std::vector<crv::FileManager*> rfiFiles()
{
    return {&pdrfiFiles(), &crvap::apvendorFiles(), &crvar::arcustFiles()};
}

// What one run prints: the form, and the pages each "Generate RFIs" limits record asks for.
class RfiRun {
public:
    explicit RfiRun(std::string mode) : mode_(std::move(mode)) {}
    RfiForm form;

    // For the limits record in the POLIMITS buffer.
    void limitsRecord()
    {
        if (POL.Report != "Generate RFIs")
            return;
        readSystems();
        company_ = companyLines({SYS.Address1.str(), SYS.Address2.str(), SYS.City.str(), SYS.State.str(),
                                 SYS.Zip.str(), SYS.Phone.str(), SYS.Fax.str()});
        form.setCompany(COMPANYNAME.str(), company_, setup::readFormLogo("RFILogo"));
        if (mode_.empty()) {
            for (const std::string& n : rangeNumbers())
                printRfi(n);
        } else if (!once_) {
            // A dummy or a single RFI prints once, however many limits records there are.
            once_ = true;
            if (mode_ == kDummy)
                form.print(RfiPage{});
            else
                printRfi(mode_.substr(0, 15));
        }
        storeNumber();
    }

private:
    // The stored number as the limits window found it, back into the record just printed.
    void storeNumber()
    {
        const std::optional<std::string>& copy = rfiNumberCopy();
        if (!copy)
            return;
        const int64_t at = POLIMITS.position();
        if (POLIMITS.reget(at) != 0)
            return;
        POL.StoredNumber = copy->empty() ? 0 : uint32_t(crv::Value(*copy).number().toInt());
        if (int e = polimitsFiles().tryUpdate())
            limitsMessage(e, " Saving POLimits");
    }
    void printRfi(const std::string& number)
    {
        if (RfiPage page = pageOf(number, company_); !page.number.empty())
            form.print(page);
    }
    std::string mode_;
    bool once_ = false;
    Lines company_;
};

// Built before the road, which holds the run's report.
struct RfiRunHolder {
    explicit RfiRunHolder(std::string mode) : rfis(std::move(mode)) {}
    RfiRun rfis;
};

struct RfiRoad : RfiRunHolder, ReportRoad {
    explicit RfiRoad(std::string mode) : RfiRunHolder(std::move(mode)), ReportRoad("PrintRFI", rfis.form.report, POLIMITS)
    {
        alwaysPreview = true;
        ledgerTextFile = "~CRVPO.TXT";
        defaultPdfName = "Request For Information.pdf";
        confirmUnprintedPdf = true;
        nothingTitle = "Nothing to Print...";
        nothingIcon = crv::Icon::Information;
        answerFromPreviewer = true;
    }

    int openFiles() override
    {
        for (crv::FileManager* f : rfiFiles())
            if (int e = f->open())
                return e;
        return 0;
    }
    void closeFiles() override
    {
        for (crv::FileManager* f : rfiFiles())
            f->close();
    }
    void defineView(crv::data::View& view) override { view.order(POLIMITS.KeyLimitID); }
    void body() override { rfis.limitsRecord(); }
    std::vector<crv::previewer::PreviewButton> previewButtons() override
    {
        return {{"pdf.ico", "Email RFI (pdf)", &EMAILME}};
    }
};

} // namespace

namespace projectdocs {
crv::report::PageQueue rfiPages(std::string_view mode)
{
    for (crv::FileManager* f : rfiFiles())
        f->open();
    polimitsFiles().open();
    RfiRun run{std::string(mode)};
    run.form.report.open();
    POLIMITS.clear();
    POLIMITS.set(POLIMITS.KeyLimitID);
    while (POLIMITS.next() == 0)
        run.limitsRecord();
    run.form.report.close();
    polimitsFiles().close();
    for (crv::FileManager* f : rfiFiles())
        f->close();
    return run.form.report.pages();
}
} // namespace projectdocs

void PrintRFI()
{
    RfiRoad road(REPORTFILTER.str());
    pdrfiFiles().open();
    road.nothingText = nothingToPrint(PDRFI.records());
    pdrfiFiles().close();
    road.run();
}

} // namespace crvm2
