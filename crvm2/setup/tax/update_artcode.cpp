#include <algorithm>
#include <cctype>
#include <vector>

#include "crvdata/ARTCODE.h"
#include "crvdata/ARTITEM.h"
#include "crvdata/ARZIPTAX.h"
#include "crvdata/PRSTATE.h"
#include "crvdata/SYSTEMS.h"
#include "crvm2/setup/tax/tax_files.h"
#include "crvm2/setup/tax/tax_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/locator.h"
#include "platform/framework/services/eip_manager.h"
#include "platform/framework/services/standard_warnings.h"
#include "platform/framework/window/coded_entry.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/layout.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/get_case.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using crvdata::Request;

namespace {

constexpr const char* kTitle = "Update the ARTCode File";
constexpr const char* kCaseField = "ART:Description";

// The code's postal codes as the form edits them; written with the code on OK.
struct ZipRow {
    int64_t position = 0; // 0: added in this form
    std::string zip, stored;
    std::string state; // as stored
};

struct ZipRows : crv::RowSource {
    std::vector<ZipRow> rows;
    std::vector<int64_t> removed;
    size_t rowCount() const override { return rows.size(); }
    crv::Value cell(size_t row, size_t) const override { return crv::Value(rows.at(row - 1).zip); }
    std::string fieldName(size_t) const override { return "ARZ:ZipCode"; }
    bool changed() const
    {
        return !removed.empty() ||
               std::any_of(rows.begin(), rows.end(), [](const ZipRow& r) { return !r.position || r.zip != r.stored; });
    }
};

// One rate line of the form: its id entry, the pick list, the name and the rate shown.
struct Line {
    crv::CodedEntry entry;
    crv::Str<20> name;
    double rate = 0;
};

struct TaxCodeForm : crv::FormManager {
    TaxCodeForm()
        : FormManager("UpdateARTCode", kTitle, tax::artcodeRelations().files(), &tax::artcodeRelations())
    {
        insertTitle = "Adding a Tax Code";
        changeTitle = "Changing a Tax Code";
        viewTitle = "View Record";
        addFile(tax::arziptaxFiles());
        addFile(tax::prstateFiles());
        addFile(tax::artitemFiles());
        procedure(1, BrowsePRStateTax);
        for (int n = 2; n <= 5; ++n)
            procedure(n, BrowseARTItem);
    }

    int taxCode = 0, description = 0, includeVat = 0, zipList = 0, zipInsert = 0, zipChange = 0, zipDelete = 0;
    Line lines[5]; // the state, then the four local items
    double vatPercent = 0, total = 0;
    bool capitalize = false;
    std::string stateAtOpen;
    ZipRows zips;
    crv::EIPManager eip;

    crv::Str<8>& localId(int n)
    {
        switch (n) {
        case 1: return ART.Local1;
        case 2: return ART.Local2;
        case 3: return ART.Local3;
        default: return ART.Local4;
        }
    }

    void refreshLine(int n)
    {
        const tax::RateLine l = n == 0 ? tax::stateLine(ART.StateID.str()) : tax::localLine(localId(n).str());
        lines[n].name = l.name;
        lines[n].rate = l.rate;
    }

    // The rates simply added, the additional tax first when the code includes it.
    void computeTotal()
    {
        total = ART.INCLUDEVAT == 1 ? vatPercent : 0;
        for (const Line& l : lines)
            total += l.rate;
        window().display();
    }

    // The postal codes that find this code: its name under its state, and those of its name with
    // no state when no other state has a code of that name.
    std::vector<int64_t> ownZips()
    {
        const std::string code = ART.TaxCode.str(), state = ART.StateID.str();
        const int64_t self = ARTCODE.position();
        const ARTCODE_Record kept = ART;
        bool namesakes = false;
        ARTCODE.clear();
        ART.TaxCode = code;
        ARTCODE.set(ARTCODE.KeyTaxCode, ARTCODE.KeyTaxCode);
        while (!namesakes && ARTCODE.next() == 0 && crv::data::equalNoCase(ART.TaxCode.clip(), code))
            namesakes = ARTCODE.position() != self;
        std::vector<int64_t> out;
        ARZIPTAX.clear();
        ARZ.TaxCode = code;
        ARZIPTAX.set(ARZIPTAX.KeyTaxCode, ARZIPTAX.KeyTaxCode);
        while (ARZIPTAX.next() == 0 && crv::data::equalNoCase(ARZ.TaxCode.clip(), code))
            if (crv::data::equalNoCase(ARZ.StateID.clip(), state) || (ARZ.StateID.blank() && !namesakes))
                out.push_back(ARZIPTAX.position());
        ART = kept;
        return out;
    }

    // A code goes with its postal codes, in one transaction: a postal code left without its code
    // would find no rate.
    int deleteCode()
    {
        response = crvdata::Response::Cancelled;
        const int64_t self = ARTCODE.position(), version = ARTCODE.version();
        const std::vector<int64_t> zipsOf = ownZips();
        const std::string also = zipsOf.empty() ? ""
                                 : zipsOf.size() == 1 ? "||Its postal code is deleted with it."
                                                      : "||Its " + std::to_string(zipsOf.size()) +
                                                            " postal codes are deleted with it.";
        if (crv::message(deleteQuestion + also, "Confirm Delete", crv::Icon::Question, crv::button::Yes | crv::button::No,
                         crv::button::No) != crv::button::Yes)
            return crv::level::Fatal;
        if (crv::data::logout(5, ARTCODE, ARZIPTAX) != 0) {
            crv::message(crv::data::error() + " Deleting ARTCode|Nothing was deleted.", kTitle, crv::Icon::Exclamation);
            return crv::level::Fatal;
        }
        auto abandon = [](const std::string& step) {
            const std::string why = crv::data::error();
            (void)crv::data::rollback();
            crv::message(why + " " + step + "|Nothing was deleted.", kTitle, crv::Icon::Exclamation);
            return crv::level::Fatal;
        };
        for (int64_t at : ownZips()) // as they stand now, inside the transaction
            if (ARZIPTAX.reget(at) != 0 || ARZIPTAX.remove() != 0)
                return abandon("Deleting ARZipTax");
        if (!backTo(self, version)) {
            (void)crv::data::rollback();
            crv::message("Another station changed or deleted this tax code meanwhile.|Nothing was deleted.", kTitle,
                         crv::Icon::Exclamation);
            return crv::level::Fatal;
        }
        if (ARTCODE.remove() != 0)
            return abandon("Deleting ARTCode");
        if (crv::data::commit() != 0) {
            crv::message(crv::data::error() + " Deleting ARTCode|Nothing was deleted.", kTitle, crv::Icon::Exclamation);
            return crv::level::Fatal;
        }
        response = crvdata::Response::Completed;
        return crv::level::Fatal;
    }

    // Back on the record this form read, as it read it: false when another station has
    // changed or removed it since (its change must not be overwritten unseen).
    static bool backTo(int64_t self, int64_t version) { return ARTCODE.reget(self) == 0 && ARTCODE.version() == version; }

    // Another code of this name under this state: two would give one postal code two rates.
    // 0: none; 1: there is one; 2: the record read was changed elsewhere meanwhile.
    int duplicate()
    {
        const ARTCODE_Record kept = ART;
        const int64_t self = request == Request::Insert ? 0 : ARTCODE.position(), version = ARTCODE.version();
        bool found = false;
        ARTCODE.clear();
        ART.StateID = kept.StateID;
        ART.TaxCode = kept.TaxCode;
        ARTCODE.set(ARTCODE.KeyStateCode, ARTCODE.KeyStateCode);
        while (!found && ARTCODE.next() == 0 && crv::data::equalNoCase(ART.TaxCode.clip(), kept.TaxCode.clip()) &&
               crv::data::equalNoCase(ART.StateID.clip(), kept.StateID.clip()))
            found = ARTCODE.position() != self;
        const bool same = !self || backTo(self, version);
        ART = kept;
        return !same ? 2 : found ? 1 : 0;
    }

    int init() override { return tax::mayOpenTaxForm(window().title) ? FormManager::init() : crv::level::Fatal; }

    int primeUpdate() override
    {
        if (request == Request::Delete)
            return deleteCode();
        const int lv = FormManager::primeUpdate();
        if (lv != crv::level::Benign)
            return lv;
        readVatPercent();
        stateAtOpen = ART.StateID.str();
        if (request != Request::Insert)
            loadZips();
        for (int n = 0; n < 5; ++n)
            refreshLine(n);
        computeTotal();
        return lv;
    }

    // The percentage of the company's settings: the caller's buffer when it holds the record
    // open (the receivables options), else the stored record, the buffer left as it was.
    void readVatPercent()
    {
        if (SYSTEMS.isOpen()) {
            vatPercent = SYS.VATAXPERCENT;
            return;
        }
        const SYSTEMS_Record kept = SYS;
        if (tax::systemsFiles().open() == 0) {
            SYSTEMS.set();
            vatPercent = SYSTEMS.next() == 0 ? SYS.VATAXPERCENT : 0;
            tax::systemsFiles().close();
        }
        SYS = kept;
    }

    void loadZips()
    {
        const std::string code = ART.TaxCode.str();
        ARZIPTAX.clear();
        ARZ.TaxCode = code;
        ARZIPTAX.set(ARZIPTAX.KeyTaxCode, ARZIPTAX.KeyTaxCode);
        while (ARZIPTAX.next() == 0 && crv::data::equalNoCase(ARZ.TaxCode.clip(), code))
            zips.rows.push_back({ARZIPTAX.position(), ARZ.ZipCode.str(), ARZ.ZipCode.str(), ARZ.StateID.str()});
    }

    void open() override
    {
        if (request == Request::Change)
            window().ctl(taxCode).disable = true;
        applyCase(crvmisc::GETCASE(std::string("000") + kCaseField));
        crv::Control& list = window().ctl(zipList);
        for (int k = '0'; k <= '9'; ++k)
            list.alert(k);
        for (int k = 'A'; k <= 'Z'; ++k) {
            list.alert(k);
            list.alert(crv::key::Shift + k);
        }
        FormManager::open();
    }

    void applyCase(const std::string& c)
    {
        crv::Control& d = window().ctl(description);
        if (c == "DEF")
            d.upper = capitalize = false;
        else if (c == "CAP")
            d.upper = false, capitalize = true;
        else if (c == "UPR")
            d.upper = true, capitalize = false;
    }

    void caseMenu()
    {
        std::string current = crvmisc::GETCASE(std::string("000") + kCaseField);
        if (current.empty())
            current = window().ctl(description).upper ? "UPR" : capitalize ? "CAP" : "DEF";
        const char* const values[] = {"DEF", "CAP", "UPR"};
        const char* const texts[] = {"small text", "Capitalized Text", "ALL CAPS"};
        std::string items;
        for (int i = 0; i < 3; ++i)
            items += std::string(i ? "|" : "") + (current == values[i] ? "\xE2\x80\xA2 " : "   ") + texts[i];
        const int pick = crv::popup(items);
        if (pick < 1 || pick > 3)
            return;
        applyCase(values[pick - 1]);
        if (current != values[pick - 1])
            crvmisc::GETCASE(values[pick - 1] + std::string(kCaseField));
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.event() == crv::event::AlertKey && w.field() == description && w.keyCode() == crv::key::CtrlMouseLeft) {
            caseMenu();
            return crv::level::Notify;
        }
        if (w.event() == crv::event::AlertKey && w.field() == zipList && !eip.editing()) {
            // A double click on a row edits it (the column fitter asks for double clicks as keys).
            const crv::Control& l = w.ctl(zipList);
            if (w.keyCode() == crv::key::MouseLeft2 && l.mouseZone != 1 && l.mouseRow >= 1) {
                editZip(size_t(l.mouseRow));
                return crv::level::Notify;
            }
            if (locateZip(w.keyCode()))
                return crv::level::Notify;
        }
        const int lv = FormManager::takeEvent();
        if (!eip.editing())
            dropBlankNewRows();
        return lv;
    }

    // A character typed in the list moves it to the first postal code that begins with it.
    bool locateZip(int keyCode)
    {
        const int c = std::toupper(static_cast<unsigned char>(crv::locator::keyChar(keyCode)));
        if (!std::isalnum(c))
            return false;
        for (size_t i = 0; i < zips.rows.size(); ++i)
            if (!zips.rows[i].zip.empty() && std::toupper(static_cast<unsigned char>(zips.rows[i].zip[0])) == c) {
                window().select(zipList, i + 1);
                break;
            }
        return true;
    }

    void dropBlankNewRows()
    {
        const size_t before = zips.rows.size();
        std::erase_if(zips.rows, [](const ZipRow& r) { return !r.position && r.zip.empty(); });
        if (zips.rows.size() != before) {
            crv::Control& l = window().ctl(zipList);
            l.selected = std::min(l.selected, zips.rows.size());
            window().display(zipList);
        }
    }

    bool saveZip(size_t row, const std::string& text)
    {
        const std::string zip = crv::upper(crv::clip(crv::left(text)));
        if (zip.empty()) {
            // A blank row is no postal code: a new one is dropped, a stored one removed.
            if (zips.rows[row - 1].position)
                zips.removed.push_back(zips.rows[row - 1].position);
            zips.rows.erase(zips.rows.begin() + long(row - 1));
            return true;
        }
        for (size_t i = 0; i < zips.rows.size(); ++i)
            if (i != row - 1 && crv::data::equalNoCase(zips.rows[i].zip, zip)) {
                crv::message("Postal code " + zip + " is already in the list.", kTitle, crv::Icon::Exclamation);
                return false;
            }
        // A postal code has one tax code: one held by another code is refused.
        ARZIPTAX.clear();
        ARZ.ZipCode = zip;
        ARZIPTAX.set(ARZIPTAX.KeyZipCode, ARZIPTAX.KeyZipCode);
        while (ARZIPTAX.next() == 0 && crv::data::equalNoCase(ARZ.ZipCode.clip(), zip)) {
            const int64_t at = ARZIPTAX.position();
            const bool ours = std::any_of(zips.rows.begin(), zips.rows.end(), [&](const ZipRow& r) { return r.position == at; }) ||
                              std::find(zips.removed.begin(), zips.removed.end(), at) != zips.removed.end();
            if (!ours && !ARZ.TaxCode.blank()) {
                crv::message("Postal code " + zip + " already belongs to tax code " + ARZ.TaxCode.str() + ".", kTitle,
                             crv::Icon::Exclamation);
                return false;
            }
        }
        zips.rows[row - 1].zip = zip;
        return true;
    }

    void editZip(size_t row)
    {
        if (!viewOnly() && row >= 1 && row <= zips.rows.size())
            eip.edit(window(), row, 1);
    }

    void removeZip(size_t row)
    {
        if (viewOnly() || row < 1 || row > zips.rows.size())
            return;
        if (zips.rows[row - 1].position)
            zips.removed.push_back(zips.rows[row - 1].position);
        zips.rows.erase(zips.rows.begin() + long(row - 1));
        crv::Control& l = window().ctl(zipList);
        l.selected = std::min(row, zips.rows.size());
        window().display(zipList);
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == includeVat) {
            const int lv = FormManager::takeAccepted();
            computeTotal();
            return lv;
        }
        if (f == description && !acceptingAll() && capitalize) {
            ART.Description = tax::capitalizeWords(ART.Description.str());
            w.display(description);
        }
        if (f == okButton && !acceptingAll() && !viewOnly()) {
            w.update();
            if (ART.TaxCode.blank()) {
                w.select(taxCode);
                return crv::level::Notify;
            }
        }
        if (f == cancelButton && !viewOnly() && zips.changed() && !changed()) {
            const crv::StandardWarning q = *crv::standardWarning(23);
            if (crv::message(q.text, q.caption, q.icon, q.buttons, q.defaultButton) == crv::button::Yes) {
                response = crvdata::Response::Cancelled;
                close();
            }
            return crv::level::Notify;
        }
        if (!viewOnly()) {
            if (f == zipInsert) {
                zips.rows.push_back({});
                w.display(zipList);
                editZip(zips.rows.size());
                return crv::level::Notify;
            }
            if (f == zipChange) {
                editZip(w.ctl(zipList).selected);
                return crv::level::Notify;
            }
            if (f == zipDelete) {
                removeZip(w.ctl(zipList).selected);
                return crv::level::Notify;
            }
        }
        return FormManager::takeAccepted();
    }

    // The code and its postal codes in one transaction: all of it is saved, or nothing.
    int writeRecord() override
    {
        ART.TotalTaxRate = total;
        if (crv::data::logout(5, ARTCODE, ARZIPTAX) != 0) {
            crv::message(crv::data::error() + " Starting the save|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            return 1;
        }
        auto abandon = [](const std::string& step) {
            const std::string why = crv::data::error();
            (void)crv::data::rollback();
            crv::message(why + " " + step + "|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            return 1;
        };
        const bool adding = request == Request::Insert;
        if (const int d = duplicate()) {
            (void)crv::data::rollback();
            if (d == 2) {
                crv::message("Another station changed or deleted this tax code meanwhile.|Nothing was saved.", kTitle,
                             crv::Icon::Exclamation);
                return 1;
            }
            const std::string state = ART.StateID.blank() ? "without a state" : "for " + ART.StateID.str();
            crv::message("Tax code " + ART.TaxCode.str() + " already exists " + state +
                             ".|A second one would give its postal codes two rates.",
                         kTitle, crv::Icon::Exclamation);
            window().select(taxCode);
            return 1;
        }
        if ((adding ? files().tryInsert() : files().tryUpdate()) != 0)
            return abandon(adding ? "Adding ARTCode" : "Saving ARTCode");
        for (int64_t at : zips.removed)
            if (ARZIPTAX.reget(at) != 0 || ARZIPTAX.remove() != 0)
                return abandon("Deleting ARZipTax");
        // The code's postal codes under its old state move with it to the new one; those of a
        // code of the same name in another state stay.
        const std::string state = ART.StateID.str();
        for (const ZipRow& r : zips.rows) {
            const bool moves = r.position && r.state == stateAtOpen && state != stateAtOpen;
            if (r.position && r.zip == r.stored && !moves)
                continue;
            if (r.position) {
                if (ARZIPTAX.reget(r.position) != 0)
                    return abandon("Saving ARZipTax");
                ARZ.ZipCode = r.zip;
                if (moves)
                    ARZ.StateID = state;
                if (ARZIPTAX.put() != 0)
                    return abandon("Saving ARZipTax");
                continue;
            }
            // A postal code added here carries its code's state, so its rate is found by both.
            ARZIPTAX.clear();
            ARZ.ZipCode = r.zip;
            ARZ.TaxCode = ART.TaxCode;
            ARZ.StateID = ART.StateID;
            if (ARZIPTAX.add() != 0)
                return abandon("Inserting ARZipTax");
        }
        if (crv::data::commit() != 0) {
            crv::message(crv::data::error() + " Saving the tax code|Nothing was saved.", kTitle, crv::Icon::Exclamation);
            return 1;
        }
        return 0;
    }
};

} // namespace

void UpdateARTCode()
{
    TaxCodeForm f;
    crv::Window& w = f.window();
    w.icon = "ar.ico";
    std::vector<int>& kept = f.remembered;

    w.inside(w.group("General Information"));
    kept.push_back(f.taxCode = f.entry("Tax Code", {ref(ART.TaxCode), "ART:TaxCode"}, "@s10"));
    kept.push_back(f.description = f.entry("Description", {ref(ART.Description), "ART:Description"}, "@s30"));
    w.ctl(f.description).alert(crv::key::CtrlMouseLeft);

    w.inside(0);
    w.inside(w.group("Postal Codes"));
    f.zipList = w.list({}, "40L(2)|M~Postal Code~@s10@", &f.zips);
    w.ctl(f.zipList).label = "?ZipList";
    f.zipInsert = w.button("&Insert");
    f.zipChange = w.button("&Change");
    f.zipDelete = w.button("&Delete");
    for (int b : {f.zipInsert, f.zipChange, f.zipDelete}) {
        w.ctl(b).serves = f.zipList;
        w.ctl(b).label = "?Zip" + std::string(b == f.zipInsert ? "Insert" : b == f.zipChange ? "Change" : "Delete");
    }
    w.inside(0);
    f.eip.init(f, f.zipList);
    f.eip.addColumn(1, "@s10");
    f.eip.onSave = [&f](size_t row, size_t, const std::string& text) { return f.saveZip(row, text); };
    f.eip.onDelete = [&f](size_t row) { f.removeZip(row); };
    f.addService(f.eip);
    ColumnFitClass fit(w);
    fit.addListBox(f.zipList, f.zips);
    f.addService(fit);

    w.inside(w.group("Tax Rates"));
    f.includeVat = w.check("Include Goods && Service Tax (GST)", {ref(ART.INCLUDEVAT), "ART:INCLUDEVAT"});
    w.ctl(w.string({ref(f.vatPercent), "?VATAXPERCENT"}, "@n9.4~%~b")).serves = f.includeVat;
    const char* prompts[] = {"State/Province", "Local 1", "Local 2", "Local 3", "Local 4"};
    std::vector<int> ids;
    for (int n = 0; n < 5; ++n) {
        Line& l = f.lines[n];
        const int entry = n == 0 ? f.entry(prompts[n], {ref(ART.StateID), "ART:StateID"}, "@s2")
                                 : f.entry(prompts[n], {ref(f.localId(n)), "ART:Local" + std::to_string(n)}, "@s8");
        ids.push_back(entry);
        const int lookup = w.button("...");
        w.ctl(lookup).label = n == 0 ? "?LookupState" : "?LookupLocal" + std::to_string(n);
        w.ctl(lookup).skip = true;
        f.lookupButton(entry, lookup);
        const int name = w.string({ref(l.name), n == 0 ? "?STATENAME" : "?LOCAL" + std::to_string(n) + "NAME"}, "@s20");
        w.ctl(name).serves = entry;
        const int rate = w.string({ref(l.rate), n == 0 ? "?STATERATE" : "?RATE" + std::to_string(n)}, "@n9.4~%~b");
        w.ctl(rate).serves = entry;
        l.entry.entry = entry;
        l.entry.lookup = lookup;
        l.entry.pickList = n + 1;
        if (n == 0) {
            l.entry.blank = [] { return ART.StateID.blank(); };
            l.entry.found = [] {
                PRSTATE.clear();
                PRS.StateID = ART.StateID;
                return tax::prstateFiles().tryFetch(PRSTATE.KeyStateID) == 0;
            };
            l.entry.prime = [] {
                PRSTATE.clear();
                PRS.StateID = ART.StateID;
            };
            l.entry.take = [] { ART.StateID = PRS.StateID; };
        } else {
            l.entry.blank = [&f, n] { return f.localId(n).blank(); };
            l.entry.found = [&f, n] {
                ARTITEM.clear();
                ARTI.LocalID = f.localId(n);
                return tax::artitemFiles().tryFetch(ARTITEM.KeyLocalID) == 0;
            };
            l.entry.prime = [&f, n] {
                ARTITEM.clear();
                ARTI.LocalID = f.localId(n);
            };
            l.entry.take = [&f, n] { f.localId(n) = ARTI.LocalID; };
        }
        l.entry.after = [&f, n] {
            f.refreshLine(n);
            f.computeTotal();
        };
        f.addService(l.entry);
    }
    w.prompt("Total Tax Rate:");
    w.string({ref(f.total), "?TOTALTAXRATE"}, "@n9.4~%~b");
    w.inside(0);
    f.okCancel();
    for (int id : ids)
        kept.push_back(id);
    std::vector<int> history = {f.taxCode, f.description, f.includeVat};
    history.insert(history.end(), ids.begin(), ids.end());
    f.recordHistory(history);
    f.run();
}

} // namespace crvm2
