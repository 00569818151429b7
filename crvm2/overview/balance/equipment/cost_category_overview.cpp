// One cost category of one piece of equipment: its cumulative, year and month figures and every
// ledger line posted to it.
#include "crvdata/EQCODE.h"
#include "crvdata/EQCOST.h"
#include "crvdata/GLTRANS.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/procedure_registry.h"
#include "crvm2/overview/balance/equipment/equipment.h"
#include "crvm2/overview/balance/equipment/equipment_year.h"
#include "crvm2/overview/balance/ledger/drill.h"
#include "platform/crvdata/globals/globals.h"

namespace crvm2 {
namespace {

using namespace crvdata;
using balance::place;
using crv::ref;
using crv::Use;
using equipment::Amount;

class CostCategoryOverview : public balance::DrillWindow {
public:
    CostCategoryOverview() : DrillWindow("OVViewEQCost", "Cost Category Overview", 470, 290), fit_(window()), list_(*this, *moduleFile("GLTRANS"))
    {
        cost_ = EQC;
        // The category's lines carry its record id, padded to the 24 of the subsidiary code.
        code_ = cost_.RecordID.view();
        declare();
    }

    void open() override
    {
        crv::Window& w = window();
        const int32_t year = equipment::equipmentYear();
        year_ = equipment::categoryYear(cost_.EquipmentID.view(), cost_.CostCategory.view(), year);
        month_ = equipment::categoryMonth(cost_.EquipmentID.view(), cost_.CostCategory.view(), year, CURRENTFISCALPERIOD);
        readCategory();
        w.title = request == Request::View
                      ? std::string("View Record")
                      : "Cost Category Overview  (Equip " + std::string(cost_.EquipmentID.clip()) + ", Category " +
                            std::string(cost_.CostCategory.clip()) + " - " + std::string(category_.clip()) + ")";
        if (request == Request::View)
            w.ctl(list_.changeButton).disable = true;
        WindowManager::open();
    }

private:
    void declare()
    {
        crv::Window& w = window();
        at(w.group("  Cost Category Information"), "", 4, 4, 180, 48);
        at(w.prompt("Cost Category:"), "", 10, 16, 56);
        at(w.string(Use{ref(cost_.CostCategory), "EQC:CostCategory"}, "s10"), "?EQC:CostCategory", 68, 16, 60);
        at(w.prompt("Description:"), "", 10, 28, 56);
        at(w.string(Use{ref(category_), "EQD:Description"}, "s30"), "?EQD:Description", 68, 28, 112);
        at(w.group("  Costs"), "", 188, 4, 278, 48);
        int x = 250;
        for (const char* h : {"Cumulative", "Year to Date", "Month to Date"}) {
            at(w.prompt(h), "", x, 16, 70);
            x += 72;
        }
        at(w.prompt("Quantity:"), "", 194, 27, 50);
        at(w.prompt("Amount:"), "", 194, 38, 50);
        const std::pair<crv::Decimal<15, 2>*, const char*> columns[3][2] = {
            {{&cost_.CumulativeUnitUsed, "EQC:CumulativeUnitUsed"}, {&cost_.CumulativeAmount, "EQC:CumulativeAmount"}},
            {{&year_.units, "EQPC:Units"}, {&year_.amount, "EQPC:Amount"}},
            {{&month_.units, "EQPCM:Units"}, {&month_.amount, "EQPCM:Amount"}}};
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 2; ++r)
                at(w.string(Use{ref(*columns[c][r].first), columns[c][r].second}, "n-19.2b"),
                   std::string("?") + columns[c][r].second, 250 + 72 * c, 27 + 11 * r, 70);

        at(w.group("  Transactions to this Cost Category"), "", 4, 56, 462, 208);
        at(list_.list({{"Rec #", ref(GLT.RecordID), "n_7", 34, 'R'},
                       {"Date", ref(GLT.TransDate), "d1b", 42, 'R'},
                       {"FP", ref(GLT.FiscalPeriod), "n3", 16, 'R'},
                       {"Label", ref(GLT.FiscalPeriodLabel), "s5", 26},
                       {"Description", ref(GLT.Description), "s30", 130},
                       {"Quantity", ref(quantity_), "n-15.2", 56, 'R'},
                       {"Unit", ref(GLT.SubsidiaryUnit), "s10", 36},
                       {"Amount", ref(amount_), "n-19.2", 70, 'R'}}),
           "?List", 10, 66, 450, 174);
        list_.sortOrders({{"", GLTRANS.KeySubsidiaryCode, {}}});
        list_.range(ref(GLT.SubsidiaryCode), ref(code_));
        list_.row = [this] {
            const bool credit = GLT.CreditDebit == "C";
            quantity_ = credit ? -crv::Number(GLT.SubsidiaryQuantity) : crv::Number(GLT.SubsidiaryQuantity);
            amount_ = credit ? -crv::Number(GLT.Amount) : crv::Number(GLT.Amount);
        };
        list_.refilled = [this] { readCategory(); };
        list_.updateForm([] { if (Procedure p = findProcedure("OVVIEWTRANSACTION")) p(); });
        sort_.init(list_);
        addService(sort_);
        fit_.addListBox(list_.listFeq(), list_.rows());
        addService(fit_);
        sendTo(list_, "?SENDTO", 10, 244, [this] {
            return "Transactions to Equipment " + std::string(cost_.EquipmentID.clip()) + ", Category " +
                   std::string(cost_.CostCategory.view());
        });
        list_.changeButton = at(w.button("&View Transaction"), "?VIEW", 30, 244, 70, 14);
        const int by = 270;
        closeAll_ = at(w.button("Close All"), "?CLOSEALL", 316, by, 50, 14);
        ok_ = at(w.button("OK"), "?OK", 370, by, 46, 14);
        close_ = at(w.button("Close"), "?CLOSE", 420, by, 46, 14);
        w.ctl(close_).isCancel = true;
    }

    void readCategory()
    {
        category_ = "";
        if (EQCODE.open() == 0) {
            EQD.CategoryID = cost_.CostCategory;
            if (EQCODE.fetch(EQCODE.KeyCategoryID) == 0)
                category_ = EQD.Description;
            EQCODE.close();
        }
    }

    ColumnFitClass fit_;
    HeaderSortClass sort_{window()};
    balance::ComputedList list_;
    EQCOST_Record cost_{};
    crv::Str<24> code_;
    crv::Str<30> category_;
    equipment::Quantities year_, month_;
    Amount quantity_, amount_;
};

} // namespace

void OVViewEQCost()
{
    CostCategoryOverview w;
    w.run();
}

} // namespace crvm2
