// One piece of equipment: its summary and photograph, its costs by category with its income
// and profit (cumulative, for the year and for the month), and its notes.
#include "crvdata/EQCODE.h"
#include "crvdata/EQCOST.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/IMAGES.h"
#include "crvdata/NOTES.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "crvm2/overview/balance/equipment/equipment_year.h"
#include "crvm2/overview/balance/ledger/drill.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/report/image_size.h"
#include "platform/siblings/crvmisc/image_files.h"
#include "platform/siblings/crvmisc/notes.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using balance::place;
using crv::ref;
using crv::Use;
using equipment::Amount;

constexpr int kRed = 0x0000FF; // BGR, as the runtime's colours

class EquipmentOverview : public balance::DrillWindow {
public:
    EquipmentOverview()
        : DrillWindow("OVViewEQHeader", "Equipment Overview", 540, 300), fit_(window()), costs_(*this, *moduleFile("EQCOST")),
          notes_(*this, crvmisc::notesFiles())
    {
        head_ = EQH;
        declare();
    }

    void open() override
    {
        crv::Window& w = window();
        if (request == Request::View)
            w.title = "View Record";
        else if (request == Request::Insert)
            w.title = "Adding a EQHeader Record  (New)";
        else
            w.title = "Equipment Overview  (" + std::string(head_.EquipmentID.clip()) + " - " +
                      std::string(head_.Description.clip()) + ")";
        year_ = equipment::equipmentYear();
        period_ = CURRENTFISCALPERIOD;
        readIncome();
        photograph();
        w.ctl(printDetail_).disable = !findProcedure("BROWSEEQDETAILLIMITS");
        if (request == Request::View)
            for (int f : {costs_.changeButton, notes_.insertButton, notes_.changeButton, notes_.deleteButton})
                w.ctl(f).disable = true;
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == printDetail_) {
            if (Procedure p = findProcedure("BROWSEEQDETAILLIMITS"))
                p();
            costs_.reset();
        }
        return DrillWindow::takeAccepted();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        const int sheet = at(w.sheet(), "?SHEET", 4, 4, 532, 272);
        w.inside(sheet);
        const int summary = at(w.tab("Equipment Summary"), "?SUMMARYTAB", 0, 0, 0, 0);
        w.inside(summary);
        int y = 24;
        crv::Font bold;
        bold.style = 700;
        auto field = [&](const char* prompt, crv::VarRef v, const std::string& name, const char* picture, int wd) {
            at(w.prompt(prompt), "", 14, y, 70);
            const int f = at(w.string(Use{v, name}, picture), "?" + name, 88, y, wd);
            w.ctl(f).font = bold;
            y += 11;
        };
        field("Equipment ID:", ref(head_.EquipmentID), "EQH:EquipmentID", "s10", 60);
        field("Description:", ref(head_.Description), "EQH:Description", "s40", 180);
        field("License Plate:", ref(head_.VehicleLicense), "EQH:VehicleLicense", "s10", 60);
        field("Class Code:", ref(head_.ClassCode), "EQH:ClassCode", "s30", 140);
        field("VIN:", ref(head_.VIN), "EQH:VIN", "s30", 140);
        field("Current Location:", ref(head_.Location), "EQH:Location", "s5", 40);
        field("Current Meter:", ref(head_.CurrentMeter), "EQH:CurrentMeter", "n-19.2", 80);
        field("Purchase Date:", ref(head_.PurchaseDate), "EQH:PurchaseDate", "d1b", 60);
        photo_ = at(w.image(""), "?PHOTO", 15, 110, 354, 140);
        w.ctl(photo_).hide = true;

        w.inside(sheet);
        const int costTab = at(w.tab("Costs by Category / Income"), "?COSTTAB", 0, 0, 0, 0);
        w.inside(costTab);
        at(costs_.list({{"Category", ref(EQC.CostCategory), "s10", 44},
                        {"Description", ref(EQD.Description), "s30", 100},
                        {"Quantity", ref(EQC.CumulativeUnitUsed), "n-19.2", 60, 'R'},
                        {"Amount", ref(EQC.CumulativeAmount), "n-19.2", 62, 'R'},
                        {"Quantity", ref(yearRow_.units), "n-19.2", 60, 'R'},
                        {"Amount", ref(yearRow_.amount), "n-19.2", 62, 'R'},
                        {"Quantity", ref(monthRow_.units), "n-19.2", 60, 'R'},
                        {"Amount", ref(monthRow_.amount), "n-19.2", 62, 'R'}}),
           "?CostList", 10, 32, 520, 120);
        {
            // Column groups over the three pairs.
            crv::Control& c = w.ctl(costs_.listFeq());
            for (size_t i = 2; i < c.columns.size(); ++i)
                c.columns[i].group = int((i - 2) / 2 + 1);
        }
        // Over, and below the list under, the pairs of columns that start after category and
        // description, 122 wide.
        constexpr int kPairs = 10 + 44 + 100, kPair = 122;
        at(w.prompt("Cumulative"), "", kPairs + 4, 24, kPair - 4);
        at(w.prompt("Year to Date"), "", kPairs + kPair + 4, 24, kPair - 4);
        at(w.prompt("Month to Date"), "", kPairs + 2 * kPair + 4, 24, kPair - 4);
        costs_.sortOrders({{"", EQCOST.KeyEquipmentID, {}}});
        addFile(*moduleFile("EQCODE")); // the joined file is open while the list reads
        costs_.join(EQCODE, EQCODE.KeyCategoryID, {"EQC:CostCategory"});
        costs_.range(ref(EQC.EquipmentID), ref(head_.EquipmentID));
        costs_.row = [this] {
            yearRow_ = equipment::categoryYear(EQC.EquipmentID.view(), EQC.CostCategory.view(), year_);
            monthRow_ = equipment::categoryMonth(EQC.EquipmentID.view(), EQC.CostCategory.view(), year_, period_);
        };
        costs_.refilled = [this] { totals(); };
        // Two lists, two procedures of the dispatch.
        procedure(1, [] { if (Procedure p = findProcedure("OVVIEWEQCOST")) p(); });
        costs_.updateForm(1);
        costSorts_.init(costs_);
        addService(costSorts_);
        fit_.addListBox(costs_.listFeq(), costs_.rows());
        y = 156;
        const char* rows[] = {"Total Costs", "Internal Income", "Rental Income", "Total Income", "Profit"};
        for (int r = 0; r < 5; ++r) {
            at(w.prompt(rows[r]), "", 14, y, 80);
            for (int c = 0; c < 3; ++c) {
                const std::string n = std::string(kNames[r]) + std::to_string(c + 1);
                if (r < 4)
                    at(w.string(Use{ref(figures_[r][c].units), n + "UNITS"}, "n-19.2"), "?" + n + "UNITS", kPairs + 2 + kPair * c, y, 58);
                figureFeq_[r][c] = at(w.string(Use{ref(figures_[r][c].amount), n}, "n-19.2"), "?" + n,
                                      c < 2 ? kPairs + 64 + kPair * c : 10 + 520 - 58, y, 58); // the last column runs to the list's edge
            }
            y += 11;
        }
        sendTo(costs_, "?COSTSENDTO", 10, 214, [this] { return "Costs by Category for Equipment " + owner(); });
        costs_.changeButton = at(w.button("&View Cost Category"), "?VIEWCOST", 30, 214, 76, 14);
        printDetail_ = at(w.button("Print Detail Listing"), "?PRINTDETAIL", 110, 214, 76, 14);

        w.inside(sheet);
        const int notesTab = at(w.tab("Notes"), "?NOTESTAB", 0, 0, 0, 0);
        w.inside(notesTab);
        at(notes_.list({{"Date", ref(NOTE.Date), "d1", 44, 'R'}, {"Heading", ref(NOTE.Heading), "s20", 90},
                        {"Note", ref(NOTE.Note), "s255", 370}}),
           "?NoteList", 10, 24, 520, 200);
        notes_.sortOrders({{"", NOTES.KeyEntityID, {}}});
        notes_.bindFilter("EQH:EquipmentID", ref(head_.EquipmentID));
        notes_.setFilter("(NOTE:FileName='EQHeader' AND NOTE:EntityID=EQH:EquipmentID)");
        procedure(2, [this] {
            JOBFIELD = "EQHeader";
            REPORTFILTER = head_.EquipmentID.view();
            crvmisc::UPDATENOTES();
        });
        notes_.updateForm(2);
        noteSorts_.init(notes_);
        addService(noteSorts_);
        fit_.addListBox(notes_.listFeq(), notes_.rows());
        addService(fit_);
        sendTo(notes_, "?NOTESENDTO", 10, 230, [this] { return "Notes for Equipment " + owner(); }, "Send List Contents to ...");
        notes_.insertButton = at(w.button("&Insert"), "?INSERT", 30, 230, 44, 14);
        notes_.changeButton = at(w.button("&Change"), "?CHANGE", 78, 230, 44, 14);
        notes_.deleteButton = at(w.button("&Delete"), "?DELETE", 126, 230, 44, 14);
        w.inside(0);

        const int by = 282;
        ok_ = at(w.button("OK"), "?OK", 378, by, 46, 14);
        closeAll_ = at(w.button("Close All"), "?CLOSEALL", 428, by, 50, 14);
        close_ = at(w.button("Close"), "?CLOSE", 482, by, 50, 14);
        w.ctl(close_).isCancel = true;
    }

    std::string owner() const
    {
        return "(" + std::string(head_.EquipmentID.clip()) + ") " + std::string(head_.Description.view());
    }

    void readIncome()
    {
        income_[0][0] = {head_.CumulativeInternalUnits, head_.CumulativeInternalIncome};
        income_[1][0] = {head_.CumulativeRentalUnits, head_.CumulativeRentalIncome};
        const equipment::YearIncome yi = equipment::yearIncome(head_.EquipmentID.view(), year_);
        income_[0][1] = yi.internal;
        income_[1][1] = yi.rental;
        const equipment::YearIncome mi = equipment::monthIncome(head_.EquipmentID.view(), year_, period_);
        income_[0][2] = mi.internal;
        income_[1][2] = mi.rental;
    }

    void photograph()
    {
        crv::Window& w = window();
        if (IMAGES.open() != 0)
            return;
        IMAGES.clear();
        IMG.Type = "Equipment";
        IMG.StringID = head_.EquipmentID.view();
        bool found = false;
        IMAGES.set(IMAGES.KeyTypeStringID, IMAGES.KeyTypeStringID);
        while (IMAGES.next() == 0 && IMG.Type.clip() == "Equipment" && IMG.StringID.clip() == head_.EquipmentID.clip())
            if (IMG.Caption.clip() == "Equipment Photograph") {
                found = true;
                break;
            }
        IMAGES.close();
        if (!found)
            return;
        crvmisc::EXTRACTIMAGEFILE();
        crv::Control& p = w.ctl(photo_);
        const std::string file(PDFFILENAME.clip());
        p.text = file.empty() ? std::string("~nophoto.gif") : file;
        // Proportions kept: at most 140 high, then at most 354 wide, centred on 192.
        if (auto size = file.empty() ? std::nullopt : crv::report::imageSize(file); size && size->width > 0 && size->height > 0) {
            double wd = size->width / 10.0, ht = size->height / 10.0;
            if (ht > 140)
                wd = wd * 140 / ht, ht = 140;
            if (wd > 354)
                ht = ht * 354 / wd, wd = 354;
            p.width = int(wd), p.height = int(ht);
            p.x = 192 - p.width / 2;
        }
        p.hide = false;
    }

    // The cost totals of every category, then income and profit by column.
    void totals()
    {
        Amount sums[3][2];
        if (EQCOST.open() == 0) {
            const EQCOST_Record saved = EQC;
            EQCOST.clear();
            EQC.EquipmentID = head_.EquipmentID;
            EQCOST.set(EQCOST.KeyEquipmentID, EQCOST.KeyEquipmentID);
            while (EQCOST.next() == 0 && EQC.EquipmentID.clip() == head_.EquipmentID.clip()) {
                const equipment::Quantities y = equipment::categoryYear(EQC.EquipmentID.view(), EQC.CostCategory.view(), year_);
                const equipment::Quantities m =
                    equipment::categoryMonth(EQC.EquipmentID.view(), EQC.CostCategory.view(), year_, period_);
                sums[0][0] += EQC.CumulativeUnitUsed, sums[0][1] += EQC.CumulativeAmount;
                sums[1][0] += y.units, sums[1][1] += y.amount;
                sums[2][0] += m.units, sums[2][1] += m.amount;
            }
            EQC = saved;
            EQCOST.close();
        }
        crv::Window& w = window();
        for (int c = 0; c < 3; ++c) {
            figures_[0][c] = {sums[c][0], sums[c][1]};
            figures_[1][c] = income_[0][c];
            figures_[2][c] = income_[1][c];
            figures_[3][c] = {crv::Number(income_[0][c].units) + crv::Number(income_[1][c].units),
                              crv::Number(income_[0][c].amount) + crv::Number(income_[1][c].amount)};
            figures_[4][c].amount = crv::Number(figures_[3][c].amount) - crv::Number(figures_[0][c].amount);
            w.ctl(figureFeq_[4][c]).font.colour = figures_[4][c].amount.raw() < 0 ? kRed : -1;
        }
        w.display();
    }

    static constexpr const char* kNames[] = {"TOTALCOSTS", "INTERNALINCOME", "RENTALINCOME", "TOTALINCOME", "PROFIT"};

    ColumnFitClass fit_;
    HeaderSortClass costSorts_{window()}, noteSorts_{window()};
    balance::ComputedList costs_, notes_;
    EQHEADER_Record head_{};
    equipment::Quantities yearRow_, monthRow_;
    equipment::Quantities income_[2][3];   // internal, rental by column
    equipment::Quantities figures_[5][3];  // the five rows by column
    int figureFeq_[5][3] = {};
    int32_t year_ = 0;
    uint32_t period_ = 0;
    int photo_ = 0, printDetail_ = 0;
};

} // namespace

void OVViewEQHeader()
{
    EquipmentOverview w;
    w.run();
}

} // namespace crvm2
