// The layout of a tax import file and the form of one of its fields.
#include "crvdata/JCLIMITS.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/setup/taximport/tax_import_windows.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;
using namespace setup;

namespace {

constexpr const char* kTitle = "AR Tax by Zip Code  Import Source";
constexpr const char* kStates = "AB|AL|AK|AZ|AR|BC|CA|CO|CT|DE|DC|FL|GA|HI|ID|IL|IN|IA|KS|KY|LA|MB|ME|MD|MA|MI|MN|MS|MO|"
                                "MT|NB|NE|NL|NS|NT|NU|NV|NH|NJ|NM|NY|NC|ND|OH|OK|ON|OR|PA|PE|PR|QC|RI|SC|SD|SK|TN|TX|"
                                "UT|VT|VA|WA|WV|WI|WY|YT|OS";

bool fixedForm() { return JCL.PrintOrder.clip() == "F"; }

struct LayoutForm : crv::FormManager {
    LayoutForm() : FormManager("UpdateZipTaxImport", kTitle, *moduleFile("JCLIMITS")) { cancelAsks = false; }
    crv::TableRows rows{{"FQNUMBER", "FQFIELD", "FQLENGTH", "FQPOSITION"}};
    int form = 0, state = 0, file = 0, lookup = 0, list = 0, insert = 0, change = 0, remove = 0;

    void primeFields() override
    {
        JCL.Report = "ZipTax Import";
        JCL.PrintOrder = "C";
    }
    int primeUpdate() override
    {
        // A new layout starts with no fields; another's are read from its record.
        if (request == Request::Insert)
            ZipLayoutFields.clear();
        else
            ZipLayoutFields = unpackFieldList(JCL.ZipFieldList.view());
        const int lv = FormManager::primeUpdate();
        const std::string source(JCL.ReportTitle.clip());
        insertTitle = std::string(kTitle) + "  (New)";
        if (request == Request::Insert)
            window().title = insertTitle;
        else if (!viewOnly())
            window().title = std::string(kTitle) + "  (" + source + ")";
        return lv;
    }
    void open() override
    {
        renumber();
        FormManager::open();
    }
    // The rows in order, each starting where the one before it ends; the columns by the form.
    void renumber()
    {
        rows.clear();
        int position = 1, previous = 0;
        for (size_t i = 0; i < ZipLayoutFields.size(); ++i) {
            position += previous;
            rows.add({crv::Value(unsigned(i + 1)), kindName(ZipLayoutFields[i].kind), ZipLayoutFields[i].length, position});
            previous = ZipLayoutFields[i].length;
        }
        window().ctl(list).setFormat(fixedForm() ? "36R(2)|M~Field #~@n03@80L(2)|M~Field Contents~@s20@36R(2)|M~Length~@n03@"
                                                   "48R(2)|M~Start Position~@n03@"
                                                 : "36R(2)|M~Field #~@n03@80L(2)|M~Field Contents~@s20@");
        if (window().ctl(list).selected > rows.rowCount())
            window().ctl(list).selected = rows.rowCount();
        window().display();
    }
    int takeAccepted() override
    {
        const int f = field();
        if (f == form) {
            window().update();
            renumber();
            return crv::level::Notify;
        }
        if (acceptingAll())
            return FormManager::takeAccepted();
        const size_t selected = window().ctl(list).selected;
        if (f == insert || f == change || (f == list && keyCode() == crv::key::MouseLeft2)) {
            if (f != insert && !selected)
                return crv::level::Notify;
            ZipLayoutRow = f == insert ? ZipLayoutFields.size() + 1 : selected;
            UpdateZipTaxItem();
            renumber();
            return crv::level::Notify;
        }
        if (f == remove && selected) {
            ZipLayoutFields.erase(ZipLayoutFields.begin() + long(selected - 1));
            renumber();
            return crv::level::Notify;
        }
        if (f == lookup) {
            window().update();
            std::string path(JCL.NameFrom.clip());
            if (crv::fileDialog("Select a Filename", path, "Text Files|*.txt|All Files|*.*")) {
                JCL.NameFrom = path;
                window().display(file);
            }
            return crv::level::Notify;
        }
        return FormManager::takeAccepted();
    }
    int takeCompleted() override
    {
        if (viewOnly())
            return FormManager::takeCompleted();
        window().update();
        if (JCL.JobFrom.blank()) {
            crv::message("Please select a state.", "Missing State", crv::Icon::Information);
            window().select(state);
            return crv::level::Notify;
        }
        JCL.ZipFieldList = packFieldList(ZipLayoutFields);
        return FormManager::takeCompleted();
    }
};

struct ItemForm : crv::WindowManager {
    ItemForm() : WindowManager("UpdateZipTaxItem", "Changing an Import Item") {}
    crv::Str<20> kind;
    uint8_t length = 0;
    int ok = 0, cancel = 0;
    int takeAccepted() override
    {
        if (field() == ok) {
            window().update();
            const TaxLayoutField f{kindLetter(kind.clip()), length};
            if (ZipLayoutRow >= 1 && ZipLayoutRow <= ZipLayoutFields.size())
                ZipLayoutFields[ZipLayoutRow - 1] = f;
            else
                ZipLayoutFields.push_back(f);
            close();
            return crv::level::Notify;
        }
        if (field() == cancel) {
            close();
            return crv::level::Notify;
        }
        return WindowManager::takeAccepted();
    }
};

} // namespace

void UpdateZipTaxImport()
{
    LayoutForm m;
    crv::Window& w = m.window();
    // Wide enough for a file's whole path.
    w.width = 340;
    w.height = 220;
    const int source = m.entry("Source Name:", {ref(JCL.ReportTitle), "JCL:ReportTitle"}, "@s40");
    m.form = w.option("ASCII Import File Format", {ref(JCL.PrintOrder), "JCL:PrintOrder"});
    w.inside(m.form);
    w.radio("Comma Delimited", "C");
    w.radio("Tab Delimited", "T");
    w.radio("Fixed Position", "F");
    w.inside(0);
    w.prompt("State ID:");
    m.state = w.dropList({ref(JCL.JobFrom), "JCL:JobFrom"}, kStates);
    m.file = m.entry("Import File Name:", {ref(JCL.NameFrom), "JCL:NameFrom"}, "@s200");
    m.lookup = w.button("...");
    w.ctl(m.lookup).label = "?LookupFile";
    w.ctl(m.lookup).serves = m.file;
    w.ctl(m.lookup).skip = true;
    m.lookupButton(m.file, m.lookup);
    m.list = w.list({}, "36R(2)|M~Field #~@n03@80L(2)|M~Field Contents~@s20@", &m.rows);
    w.ctl(m.list).label = "?FieldList";
    m.insert = w.button("&Insert");
    m.change = w.button("&Change");
    m.remove = w.button("&Delete");
    for (int b : {m.insert, m.change, m.remove})
        w.ctl(b).serves = m.list;
    m.remembered = {m.file, source};
    m.helpTopic = "LimitAPAging";
    m.okCancel();
    m.recordHistory({source, m.form, m.state, m.file});
    m.run();
}

void UpdateZipTaxItem()
{
    ItemForm m;
    crv::Window& w = m.window();
    const bool editing = ZipLayoutRow >= 1 && ZipLayoutRow <= ZipLayoutFields.size();
    m.kind = editing ? kindName(ZipLayoutFields[ZipLayoutRow - 1].kind) : std::string("Not Used");
    m.length = uint8_t(editing ? ZipLayoutFields[ZipLayoutRow - 1].length : 0);
    w.prompt("Contents of Field:");
    w.dropList({ref(m.kind), "FQFIELD"},
               "Zip+4|Zip Code|4 Digit Ext|Tax Code|State Tax|Local Tax 1|Local Tax 2|Local Tax 3|Local Tax 4|Total Tax");
    const int lengthPrompt = w.prompt("Field Length:");
    const int length = w.spin({ref(m.length), "FQLENGTH"}, "@n2", crv::Number(0), crv::Number(99));
    // Only a fixed-position line has lengths.
    w.ctl(length).hide = w.ctl(lengthPrompt).hide = !fixedForm();
    m.ok = w.button("&OK");
    w.ctl(m.ok).isDefault = true;
    m.cancel = w.button("&Cancel");
    w.ctl(m.cancel).isCancel = true;
    m.run();
}

} // namespace crvm2
