// The payroll overview report (the payroll overview's figures on paper) and the employee
// overview report of one employee. Amounts the user may not see print masked.
#include <memory>

#include "crvdata/IMAGES.h"
#include "crvdata/PRDED.h"
#include "crvdata/PREMP.h"
#include "crvdata/PREMPD.h"
#include "crvdata/PREMPL.h"
#include "crvdata/PREMPS.h"
#include "crvdata/PRLOCAL.h"
#include "crvdata/PRPRIOR.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/frame/report/report_road.h"
#include "crvm2/overview/activity/payroll/employee_cost.h"
#include "crvm2/overview/activity/payroll/pay_rights.h"
#include "crvm2/overview/activity/payroll/payroll.h"
#include "crvm2/overview/activity/payroll/payroll_figures.h"
#include "crvm2/overview/activity/payroll/view_parts.h"
#include "crvm2/overview/dashboard/opened_files.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/files/file_ops.h"
#include "platform/runtime/report/image_size.h"
#include "platform/runtime/values/date.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using namespace crv::report;
using namespace crvm2::payroll;
using crv::ref;

constexpr const char* kAmount = "n-19_.2";
constexpr int kLine = 170;
constexpr int kCaption = 1600, kColumn = 900;

class PayrollReport : public ReportRoad {
public:
    PayrollReport(bool seesPay) : ReportRoad("PrintOverview3", report_, SYSTEMS), seesPay_(seesPay)
    {
        defaultPdfName = "Overview Report.pdf";
        report_.jobName = "PrintOverview3";
        report_.confidential = true; // every employee's pay, or the masks in its place
        report_.font = Font{"Arial Narrow", 9};
        report_.detailArea = {500, 1300, 7500, 9200};
        pageHeader();
        payrollBand();
        employeeBands();
    }

protected:
    int openFiles() override
    {
        files_ = std::make_unique<OpenedFiles>(std::initializer_list<crv::data::File*>{
            &PREMP, &PRPRIOR, &IMAGES, &PREMPS, &PRSTATE, &PREMPL, &PRLOCAL, &PREMPD, &PRDED});
        return 0;
    }
    void closeFiles() override { files_.reset(); }

    void body() override
    {
        PDFFILENAME = std::string(DATAPATH.clip()) + "\\Overview Report.pdf";
        EMAILME = 0;
        const std::string filter(REPORTFILTER.clip());
        if (filter == "Payroll Overview")
            report_.print("PAYROLL");
        else if (filter == "Employee Overview")
            employee();
    }

private:
    Control& text(Band& b, const std::string& name, int x, int y, int w, const std::string& t, bool bold = false)
    {
        Control& c = b.text(name, x, y, w, kLine, t);
        if (bold)
            c.font = Font{"Arial Narrow", 9, Black, 700};
        return c;
    }
    Control& field(Band& b, const std::string& name, int x, int y, int w, crv::VarRef v, const std::string& picture,
                   Align align = Align::Left)
    {
        return b.field(name, x, y, w, kLine, v, picture, align);
    }
    // An amount, or the mask when the user may not see pay.
    void amount(Band& b, const std::string& name, int x, int y, crv::VarRef v)
    {
        if (seesPay_)
            field(b, name, x, y, kColumn - 40, v, kAmount, Align::Right);
        else
            field(b, name, x, y, kColumn - 40, ref(masked_), "s18", Align::Right);
    }
    void headings(Band& b, int y, const std::vector<std::string>& heads)
    {
        for (size_t i = 0; i < heads.size(); ++i)
            text(b, "", kCaption + int(i) * kColumn, y, kColumn - 40, heads[i], true).align = Align::Right;
    }

    void pageHeader()
    {
        Band& h = report_.header;
        h.x = 500, h.y = 500, h.w = 7500, h.h = 700;
        field(h, "?RUNDATE", 0, 0, 1500, ref(runDate), "D1");
        field(h, "?COMPANYNAME", 1500, 0, 4500, ref(COMPANYNAME), "s40", Align::Center).font =
            Font{"Arial Narrow", 12, Black, 700};
        field(h, "?RUNTIME", 6000, 0, 1500, ref(runTime), "T3", Align::Right);
        field(h, "?REPORTFILTER", 1500, 250, 4500, ref(REPORTFILTER), "s50", Align::Center).font =
            Font{"Arial Narrow", 11, Black, 700};
    }

    void payrollBand()
    {
        Band& b = report_.addDetail("PAYROLL");
        int y = 0;
        for (const FigureGroup& g : figureGroups()) {
            std::string title = g.title;
            for (size_t at; (at = title.find("&&")) != std::string::npos;)
                title.erase(at, 1);
            text(b, "", 0, y, kCaption, title, true);
            headings(b, y, {"First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter", "Year to Date"});
            y += kLine + 20;
            for (const FigureRow& r : g.rows) {
                // The report's own caption for the fringes.
                text(b, "", 100, y, kCaption - 100, std::string(r.caption) == "Total Fringes" ? "Total Fringe Amount" : r.caption);
                for (size_t c = 0; c < 5; ++c)
                    amount(b, "?" + std::string(kPeriods[c]) + r.family, kCaption + int(c) * kColumn, y,
                           ref((PayrollSet.*r.figure)[c]));
                y += kLine;
            }
            y += kLine;
        }
        b.h = y;
    }

    // One row of a month, four quarters and a year.
    void sixColumns(Band& b, const std::string& caption, int y, const std::array<crv::VarRef, 6>& values)
    {
        text(b, "", 100, y, kCaption - 700, caption);
        for (size_t c = 0; c < 6; ++c)
            amount(b, "", kCaption - 700 + int(c) * kColumn, y, values[c]);
    }

    void employeeBands()
    {
        Band& head = report_.addDetail("EMPHEAD");
        field(head, "?PRE:FullName", 0, 0, 4000, ref(PRE.FullName), "s50").font = Font{"Arial Narrow", 11, Black, 700};
        head.add(Control("?EMPLOYEEPHOTO", ControlType::Image, 4250, 0, 1500, 1500));
        int y = kLine + 60;
        text(head, "", 0, y, 700, "Address:");
        field(head, "?PRE:Address1", 700, y, 3300, ref(PRE.Address1), "s50");
        field(head, "?LOC:ADDRESS2", 700, y + kLine, 3300, ref(address2_), "s60");
        field(head, "?LOC:ADDRESS3", 700, y + 2 * kLine, 3300, ref(address3_), "s60");
        y += 3 * kLine;
        text(head, "", 0, y, 700, "Phone:");
        field(head, "?PRE:Phone", 700, y, 1500, ref(PRE.Phone), "s14");
        y += kLine;
        text(head, "", 0, y, 700, "Email:");
        field(head, "?PRE:Email", 700, y, 3300, ref(PRE.Email), "s40");
        y += kLine;
        text(head, "", 0, y, 700, "Hire Date:");
        field(head, "?PRE:HireDate", 700, y, 1500, ref(PRE.HireDate), "d1");
        y = 1600;
        text(head, "", 0, y, 3000, "Wages, Taxes & Accruals", true);
        y += kLine;
        text(head, "", 0, y, 900, "Federal", true);
        const int x0 = kCaption - 700;
        const char* heads[6] = {"Month to Date", "First Quarter", "Second Quarter", "Third Quarter", "Fourth Quarter",
                                "Year to Date"};
        for (int i = 0; i < 6; ++i)
            text(head, "", x0 + i * kColumn, y, kColumn - 40, heads[i], true).align = Align::Right;
        y += kLine;
        sixColumns(head, "Regular Hours", y, {ref(PRE.MTDREGHOURS), ref(PRP.Q1RegHoursUser), ref(PRP.Q2RegHoursUser),
                                              ref(PRP.Q3RegHoursUser), ref(PRP.Q4RegHoursUser), ref(PRP.YTDRegHoursUser)});
        sixColumns(head, "Overtime Hours", y += kLine,
                   {ref(PRE.MTDOVERTIMEHOURS), ref(PRP.Q1OvertimeHoursUser), ref(PRP.Q2OvertimeHoursUser),
                    ref(PRP.Q3OvertimeHoursUser), ref(PRP.Q4OvertimeHoursUser), ref(PRP.YTDOvertimeHoursUser)});
        sixColumns(head, "Premium Hours", y += kLine,
                   {ref(PRE.MTDPREMIUMHOURS), ref(PRP.Q1PremiumHoursUser), ref(PRP.Q2PremiumHoursUser),
                    ref(PRP.Q3PremiumHoursUser), ref(PRP.Q4PremiumHoursUser), ref(PRP.YTDPremiumHoursUser)});
        sixColumns(head, "Federal Gross", y += kLine,
                   {ref(PRE.MTDFEDGROSS), ref(PRP.Q1FedGrossUser), ref(PRP.Q2FedGrossUser), ref(PRP.Q3FedGrossUser),
                    ref(PRP.Q4FedGrossUser), ref(PRP.YTDFedGrossUser)});
        sixColumns(head, "Non-Taxable", y += kLine,
                   {ref(PRE.MTDOTHERPAY), ref(PRP.Q1OtherPayUser), ref(PRP.Q2OtherPayUser), ref(PRP.Q3OtherPayUser),
                    ref(PRP.Q4OtherPayUser), ref(PRP.YTDOtherPayUser)});
        sixColumns(head, "Social Security", y += kLine,
                   {ref(PRE.MTDSOCIALSECURITY), ref(PRP.Q1SocialSecurityUser), ref(PRP.Q2SocialSecurityUser),
                    ref(PRP.Q3SocialSecurityUser), ref(PRP.Q4SocialSecurityUser), ref(PRP.YTDSocialSecurityUser)});
        sixColumns(head, "Medicare", y += kLine,
                   {ref(PRE.MTDMEDICARE), ref(PRP.Q1MedicareUser), ref(PRP.Q2MedicareUser), ref(PRP.Q3MedicareUser),
                    ref(PRP.Q4MedicareUser), ref(PRP.YTDMedicareUser)});
        head.h = y + kLine + 60;

        Band& sub = report_.addDetail("EMPSUBHD", kLine + 40);
        field(sub, "?SUBHEADNAME", 0, 20, 2000, ref(subhead_), "s30").font = Font{"Arial Narrow", 9, Black, 700};

        // The history of these rows is kept only as the month and year figures the set-up
        // records carry; the quarters print blank where the records hold none.
        Band& state = report_.addDetail("EMPSTATEDET", 2 * kLine + 20);
        field(state, "?PRES:StateID", 100, 0, 300, ref(PRES.StateID), "s2");
        field(state, "?PRS:StateName", 100, kLine, 1500, ref(PRS.StateName), "s20");
        amount(state, "", x0, 0, ref(PRES.MTDSTATEGROSS));
        amount(state, "", x0 + kColumn, 0, ref(PRES.Q1STATEGROSS));
        amount(state, "", x0 + 5 * kColumn, 0, ref(PRES.YTDSTATEGROSS));
        amount(state, "", x0, kLine, ref(PRES.MTDSTATETAX));
        amount(state, "", x0 + 5 * kColumn, kLine, ref(PRES.YTDSTATETAX));

        Band& local = report_.addDetail("EMPLOCALDET", 2 * kLine + 20);
        field(local, "?PREL:LocalityID", 100, 0, 500, ref(PREL.LocalityID), "s5");
        field(local, "?PRLO:LOCALNAME", 100, kLine, 1500, ref(PRLO.LOCALNAME), "s20");
        amount(local, "", x0, 0, ref(PREL.MTDLOCALGROSS));
        amount(local, "", x0 + 5 * kColumn, 0, ref(PREL.YTDLOCALGROSS));
        amount(local, "", x0, kLine, ref(PREL.MTDLOCALTAX));
        amount(local, "", x0 + 5 * kColumn, kLine, ref(PREL.YTDLOCALTAX));

        Band& ded = report_.addDetail("EMPDEDDET", kLine + 20);
        field(ded, "?PRD:Description", 100, 0, kCaption - 800, ref(PRD.Description), "s25");
        amount(ded, "", x0, 0, ref(PRED.Month));
        amount(ded, "", x0 + kColumn, 0, ref(PRED.QUARTER1));
        amount(ded, "", x0 + 2 * kColumn, 0, ref(PRED.QUARTER2));
        amount(ded, "", x0 + 3 * kColumn, 0, ref(PRED.QUARTER3));
        amount(ded, "", x0 + 4 * kColumn, 0, ref(PRED.QUARTER4));
        amount(ded, "", x0 + 5 * kColumn, 0, ref(dedYear_));

        Band& cost = report_.addDetail("EMPTOTCOST");
        y = 60;
        text(cost, "", 0, y, 3000, "Total Employee Cost", true);
        const char* costHeads[6] = {"Month to Date", "1st Quarter", "2nd Quarter", "3rd Quarter", "4th Quarter",
                                    "Year to Date"};
        for (int i = 0; i < 6; ++i)
            text(cost, "", x0 + i * kColumn, y, kColumn - 40, costHeads[i], true).align = Align::Right;
        y += kLine;
        sixColumns(cost, "Gross Pay", y,
                   {ref(PRE.MTDFEDGROSS), ref(PRP.Q1FedGrossUser), ref(PRP.Q2FedGrossUser), ref(PRP.Q3FedGrossUser),
                    ref(PRP.Q4FedGrossUser), ref(PRP.YTDFedGrossUser)});
        EmployeeCost& C = EmployeeCostSet;
        auto six = [](CostFigure& f) {
            return std::array<crv::VarRef, 6>{ref(f[0]), ref(f[1]), ref(f[2]), ref(f[3]), ref(f[4]), ref(f[5])};
        };
        for (auto [caption, figure] :
             {std::pair{"Total Hours", &C.HOURS}, std::pair{"Average Rate", &C.RATE}, std::pair{"Burden Amount", &C.BURDEN},
              std::pair{"Average Rate", &C.BRATE}, std::pair{"Fringe Benefits", &C.FRINGE},
              std::pair{"Average Rate", &C.FRATE}, std::pair{"Total Cost", &C.TOTAL}, std::pair{"Average Rate", &C.TRATE}})
            sixColumns(cost, caption, y += kLine, six(*figure));
        cost.h = y + kLine + 60;
    }

    // At most 1.5 inches high, then wide, keeping its proportions, centred on 5 inches.
    static void fitPhoto(Control& c)
    {
        const std::optional<PageSize> natural = crv::report::imageSize(c.text);
        const PictureSize size = fitPicture(natural ? PictureSize{natural->width, natural->height} : PictureSize{1500, 1500},
                                            1500, 1500);
        c.w = size.width;
        c.h = size.height;
        c.x = 5000 - size.width / 2 - 500; // the band starts half an inch in
    }

    void employee()
    {
        PREMP.clear();
        PRE.EmployeeID = OvEmployeeID;
        if (PREMP.fetch(PREMP.KeyEmployeeID) != 0)
            return; // nothing to print for an employee that is not on file
        PRPRIOR.clear();
        PRP.EmployeeID = PRE.EmployeeID;
        PRP.EarningsYear = crv::year(crv::today());
        if (PRPRIOR.fetch(PRPRIOR.KeyEmployeeYear) != 0)
            PRPRIOR.clear();
        std::string city = PRE.City.blank() ? std::string(PRE.State.view())
                                            : std::string(PRE.City.clip()) + ", " + std::string(PRE.State.view());
        city = (city + "  " + std::string(PRE.Zip.clip())).substr(0, 32);
        if (!PRE.Address2.blank()) {
            address2_ = PRE.Address2.str();
            address3_ = city;
        } else {
            address2_ = city;
            address3_.clear();
        }
        IMAGES.clear();
        IMG.Type = "PREmp";
        IMG.NumericID = int32_t(PRE.EmployeeID);
        const bool hasPhoto = IMAGES.fetch(IMAGES.KeyTypeNumericID) == 0 && crv::fileExists(IMG.Filename.str());
        // Found by name at print time: the band's controls may have moved since it was built.
        Control& photo = *report_.band("EMPHEAD")->find("?EMPLOYEEPHOTO");
        photo.hidden = !hasPhoto;
        photo.text = hasPhoto ? IMG.Filename.str() : std::string();
        if (hasPhoto)
            fitPhoto(photo);
        report_.print("EMPHEAD");

        const uint16_t id = PRE.EmployeeID;
        subhead_ = "State";
        report_.print("EMPSUBHD");
        PREMPS.clear();
        PRES.EmployeeID = id;
        PREMPS.set(PREMPS.KeyEmployeeID, PREMPS.KeyEmployeeID);
        while (PREMPS.next() == 0 && PRES.EmployeeID == id) {
            PRSTATE.clear();
            PRS.StateID = PRES.StateID;
            if (PRSTATE.fetch(PRSTATE.KeyStateID) != 0)
                PRSTATE.clear();
            report_.print("EMPSTATEDET");
        }
        bool first = true;
        PREMPL.clear();
        PREL.EmployeeID = id;
        PREMPL.set(PREMPL.KeyEmployeeID, PREMPL.KeyEmployeeID);
        while (PREMPL.next() == 0 && PREL.EmployeeID == id) {
            if (first) {
                subhead_ = "Local";
                report_.print("EMPSUBHD");
                first = false;
            }
            PRLOCAL.clear();
            PRLO.LocalID = PREL.LocalityID;
            if (PRLOCAL.fetch(PRLOCAL.KeyLocalID) != 0)
                PRLOCAL.clear();
            report_.print("EMPLOCALDET");
        }
        first = true;
        PREMPD.clear();
        PRED.EmployeeID = id;
        PREMPD.set(PREMPD.KeyEmployeeID, PREMPD.KeyEmployeeID);
        while (PREMPD.next() == 0 && PRED.EmployeeID == id) {
            if (first) {
                subhead_ = "Deductions";
                report_.print("EMPSUBHD");
                first = false;
            }
            PRDED.clear();
            PRD.DedNumber = PRED.DedNumber;
            if (PRDED.fetch(PRDED.KeyDedNumber) != 0)
                PRDED.clear();
            dedYear_ = crv::Number(PRED.Year);
            report_.print("EMPDEDDET");
        }
        report_.print("EMPTOTCOST");
    }

    Report report_;
    bool seesPay_;
    crv::Str<18> masked_ = kMasked;
    crv::Str<60> address2_, address3_;
    crv::Str<30> subhead_;
    Money dedYear_;
    std::unique_ptr<OpenedFiles> files_;
};

} // namespace

void PrintOverview3()
{
    PayRights rights = readPayRights();
    bool sees = rights.pay;
    if (std::string(REPORTFILTER.clip()) == "Employee Overview") {
        OpenedFiles files{&PREMP};
        PREMP.clear();
        PRE.EmployeeID = OvEmployeeID;
        sees = PREMP.fetch(PREMP.KeyEmployeeID) == 0 && rights.seesPayOf(PRE.Executive);
    }
    PayrollReport r(sees);
    r.run();
}

} // namespace crvm2
