#include "platform/siblings/crvmisc/lookups.h"

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/JCCODE.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/siblings/crvmisc/least_list.h"
#include "platform/siblings/crvmisc/pick_record.h"

namespace crvmisc {

using namespace crvdata;

void LOOKUPARCUST()
{
    pickRecord(ARCUST, "LookupARCust", "Select a Customer",
               {{"Customer", crv::ref(ARC.CustomerID), "n6", 36}, {"Name", crv::ref(ARC.CustomerName), "s40", 160}},
               ARCUST.KeyCustomerID);
}

void LOOKUPAPVENDOR()
{
    pickRecord(APVENDOR, "LookupAPVendor", "Select a Vendor",
               {{"Vendor", crv::ref(APV.VendorID), "n6", 36}, {"Name", crv::ref(APV.VendorName), "s40", 160}},
               APVENDOR.KeyVendorID);
}

namespace {

LeastList costCodes(const char* procedure, const char* title)
{
    LeastList l;
    l.file = []() -> crv::data::File& { return JCCODE; };
    l.browse = procedure, l.title = title, l.form = "UpdateJCCode", l.one = "Cost Code";
    l.order = "+UPPER(JCD:CostCode)"; // the dictionary has no key of its own
    l.icon = "jc.ico";
    LeastField code{"Cost Code", crv::ref(JCD.CostCode), "JCD:CostCode", "s10", 50, 'L', Holds::Key};
    code.check = [] { return lengthMissing(std::string(JCD.CostCode.clip()), COSTCODELEN, "Cost codes"); };
    auto account = [](const char* caption, crv::Str<12>& field, const char* name) {
        return LeastField{caption, crv::ref(field), name, "s12", 0, 'L', Holds::Account};
    };
    auto money = [](const char* caption, crv::Decimal<15, 2>& field, const char* name) {
        return LeastField{caption, crv::ref(field), name, "n-15.2b", 0, 'R'};
    };
    l.fields = {code,
                {"Description", crv::ref(JCD.Description), "JCD:Description", "s60", 200, 'L', Holds::Required},
                account("Labor Control Account", JCD.LaborControl, "JCD:LaborControl"),
                account("Material Control Account", JCD.MaterialControl, "JCD:MaterialControl"),
                account("Subcontract Control Account", JCD.SubcontractControl, "JCD:SubcontractControl"),
                account("Equipment Control Account", JCD.EquipmentControl, "JCD:EquipmentControl"),
                account("General Control Account", JCD.GeneralControl, "JCD:GeneralControl"),
                account("Burden Control Account", JCD.BurdenControl, "JCD:BurdenControl"),
                {"Material Unit", crv::ref(JCD.MaterialUnit), "JCD:MaterialUnit", "s5", 0},
                {"Certified Craft", crv::ref(JCD.CertCraft), "JCD:CertCraft", "s8", 0},
                {"Workers Comp Craft", crv::ref(JCD.WCompCraft), "JCD:WCompCraft", "s8", 0},
                {"Labor Burden Id", crv::ref(JCD.LBID), "JCD:LBID", "s8", 0},
                money("Labor Burden", JCD.LaborBurden, "JCD:LaborBurden"),
                money("Labor Unit Burden", JCD.LaborUnitBurden, "JCD:LaborUnitBurden"),
                money("Material Burden", JCD.MaterialBurden, "JCD:MaterialBurden"),
                money("Material Unit Burden", JCD.MaterialUnitBurden, "JCD:MaterialUnitBurden"),
                money("Subcontract Burden", JCD.SubcontractBurden, "JCD:SubcontractBurden"),
                money("Subcontract Unit Burden", JCD.SubcontractUnitBurden, "JCD:SubcontractUnitBurden"),
                money("Equipment Burden", JCD.EquipmentBurden, "JCD:EquipmentBurden"),
                money("Equipment Unit Burden", JCD.EquipmentUnitBurden, "JCD:EquipmentUnitBurden"),
                money("General Burden", JCD.GeneralBurden, "JCD:GeneralBurden"),
                money("General Unit Burden", JCD.GeneralUnitBurden, "JCD:GeneralUnitBurden")};
    return l;
}

} // namespace

void LOOKUPJCCODE() { leastList(costCodes("LookupJCCode", "Cost Code Dictionary")); }

void BROWSECOSTCODES() { leastList(costCodes("BrowseJCCode", "Select a Cost Code")); }

} // namespace crvmisc
