// Every piece of equipment with its year's cost, internal and rental income and profit, and
// the column totals.
#include "crvdata/EQHEADER.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "crvm2/overview/balance/equipment/equipment_year.h"
#include "crvm2/overview/balance/ledger/drill.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using balance::place;
using crv::ref;
using crv::Use;
using equipment::Amount;

class EquipmentList : public balance::DrillWindow {
public:
    EquipmentList() : DrillWindow("OVBrowseEQHeader", "Equipment Cost Overview", 520, 280, "MTOOLS.ICO"), fit_(window()), list_(*this, *moduleFile("EQHEADER"))
    {
        declare();
    }

    void open() override
    {
        year_ = equipment::equipmentYear();
        WindowManager::open();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == listings_ || f == analysis_ || f == detail_) {
            if (Procedure p = findProcedure(f == listings_   ? "BROWSEEQLISTINGLIMITS"
                                            : f == analysis_ ? "BROWSEEQANALYSISLIMITS"
                                                             : "BROWSEEQDETAILLIMITS"))
                p();
            list_.reset();
        }
        return DrillWindow::takeAccepted();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        at(list_.list({{"Equipment ID", ref(EQH.EquipmentID), "s10", 50},
                       {"Description", ref(EQH.Description), "s40", 150},
                       {"YTD Costs", ref(row_.cost), "n-19.2", 70, 'R'},
                       {"Internal Income", ref(row_.internalIncome), "n-19.2", 70, 'R'},
                       {"Rental Income", ref(row_.rentalIncome), "n-19.2", 70, 'R'},
                       {"YTD Profit", ref(row_.profit), "n-19.2", 70, 'R'}}),
           "?List", 6, 6, 508, 200);
        list_.sortOrders({{"", EQHEADER.KeyEquipmentID, ref(EQH.EquipmentID)}});
        list_.row = [this] { row_ = equipment::yearFigures(EQH.EquipmentID.view(), year_); };
        list_.refilled = [this] { totals(); };
        list_.updateForm([] { if (Procedure p = findProcedure("OVVIEWEQHEADER")) p(); });
        sort_.init(list_);
        addService(sort_);
        fit_.addListBox(list_.listFeq(), list_.rows());
        addService(fit_);
        sendTo(list_, "?SENDTO", 6, 210, [this] { return window().title; });
        at(w.prompt("Totals"), "", 170, 212, 30);
        // Each total under its column: the figures' columns start after ID and description, 70
        // wide; the last one runs to the list's edge, as the list stretches it.
        int x = 6 + 50 + 150;
        for (auto [value, name] : {std::pair{&total_.cost, "TOTALCOST"}, {&total_.internalIncome, "TOTALINTERNALINCOME"},
                                   {&total_.rentalIncome, "TOTALRENTALINCOME"}, {&total_.profit, "TOTALPROFIT"}}) {
            const bool last = std::string_view(name) == "TOTALPROFIT";
            at(w.string(Use{ref(*value), name}, "n-19.2"), std::string("?") + name, last ? 6 + 508 - 2 - 70 : x, 212, 70);
            x += 70;
        }
        const int by = 236;
        list_.changeButton = at(w.button("&View Equipment"), "?VIEW", 6, by, 70, 14);
        listings_ = at(w.button("Print Equipment Listings"), "?LISTINGS", 80, by, 94, 14);
        analysis_ = at(w.button("Print Analysis Reports"), "?ANALYSIS", 178, by, 90, 14);
        detail_ = at(w.button("Print Detail Reports"), "?DETAIL", 272, by, 84, 14);
        closeAll_ = at(w.button("Close &All"), "?CLOSEALL", 412, by, 50, 14);
        close_ = at(w.button("&Close"), "?CLOSE", 466, by, 48, 14);
        w.ctl(close_).isCancel = true;
        for (auto [b, name] : {std::pair{listings_, "BROWSEEQLISTINGLIMITS"}, {analysis_, "BROWSEEQANALYSISLIMITS"},
                               {detail_, "BROWSEEQDETAILLIMITS"}})
            w.ctl(b).disable = !findProcedure(name);
    }

    // Every piece of equipment, not only those on screen.
    void totals()
    {
        total_ = {};
        std::vector<std::string> ids;
        if (EQHEADER.open() == 0) {
            const EQHEADER_Record saved = EQH;
            EQHEADER.clear();
            EQHEADER.set(EQHEADER.KeyEquipmentID);
            while (EQHEADER.next() == 0)
                ids.emplace_back(EQH.EquipmentID.view());
            EQH = saved;
            EQHEADER.close();
        }
        for (const std::string& id : ids) {
            const equipment::YearFigures f = equipment::yearFigures(id, year_);
            total_.cost += f.cost;
            total_.internalIncome += f.internalIncome;
            total_.rentalIncome += f.rentalIncome;
            total_.profit += f.profit;
        }
        window().display();
    }

    ColumnFitClass fit_;
    HeaderSortClass sort_{window()};
    balance::ComputedList list_;
    equipment::YearFigures row_, total_;
    int32_t year_ = 0;
    int listings_ = 0, analysis_ = 0, detail_ = 0;
};

} // namespace

void OVBrowseEQHeader()
{
    EquipmentList w;
    w.run();
}

} // namespace crvm2
