// The heading, kind and display picture of one column of the view being designed.
#include <cctype>
#include <filesystem>

#include "crvm2/lensgrid/designer/column_picture.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "crvm2/lensgrid/place.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/files/ini_file.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/runtime/window/rows.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::ref;

namespace {

constexpr const char* kSection = "Wexmoor Corvana";
constexpr const char* kCaseKey = "UQColumnName Case";

crv::IniFile setupIni() { return crv::IniFile(std::filesystem::path(INIPATH.str()) / "CNSetup.ini"); }

class Attributes : public crv::WindowManager {
public:
    Attributes() : WindowManager("ChangeFieldAttributes", "Changing Field Attributes")
    {
        helpPage = "html/WX_Lensgrid.htm#lensgrid_change_field_attributes";
        declare();
    }

    void open() override
    {
        WindowManager::open();
        crv::Window& w = window();
        column_ = UsedQueue;
        headingAtOpen_ = column_.UQCOLUMNNAME.str();
        const bool trueFalse = column_.UQTRUEFALSETYPE == "TF" || column_.UQTRUEFALSETYPE == "YN" ||
                               column_.UQTRUEFALSETYPE == "Check";
        trueFalse_ = trueFalse ? 1 : 0;
        calculated_ = column_.UQFIELDNAME == "Calculated Field";
        if (calculated_ && column_.UQTOTAL != 0) {
            totalType_ = column_.UQTOTAL == 2 ? 1 : 0;
            column_.UQTOTAL = 1;
        }
        format_ = readColumnPicture(column_.UQUSERPICTURE.view());
        fieldType_ = format_.kind ? std::string(1, format_.kind) : std::string();
        places_ = uint8_t(format_.places);
        percent_ = format_.percent, dollar_ = format_.dollar, commas_ = format_.commas, blank_ = format_.blank;
        if (const char* t = dateFormatText(format_.dateFormat))
            dateFormat_ = t;
        for (size_t i = 1; i <= dates_.rowCount(); ++i)
            if (dates_.cell(i, 1).text() == dateFormat_.str())
                w.ctl(dateList_).selected = i;
        caseSetting_ = setupIni().get(kSection, kCaseKey);
        w.ctl(heading_).upper = caseSetting_ == "UPR";
        layout();
        w.select(heading_);
        w.display();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.field() == heading_ && w.event() == crv::event::AlertKey && w.keyCode() == crv::key::MouseRight) {
            caseMenu();
            return crv::level::Notify;
        }
        if (w.field() == dateList_ && w.event() == crv::event::NewSelection) {
            const size_t row = w.choice(dateList_);
            if (row)
                dateFormat_ = dates_.cell(row, 1).text();
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == heading_ && caseSetting_ == "CAP") {
            column_.UQCOLUMNNAME = capitalizedWords(column_.UQCOLUMNNAME.clip());
            w.display(heading_);
        } else if (f == fieldType_Option_) {
            layout();
        } else if (f == trueFalseBox_) {
            if (trueFalse_)
                fieldType_ = "T";
            else
                column_.UQTRUEFALSETYPE = "";
            layout();
        } else if (f == total_) {
            layout();
        } else if (f == ok_) {
            confirm();
        } else if (f == cancel_) {
            close();
        } else {
            return WindowManager::takeAccepted();
        }
        return crv::level::Notify;
    }

private:
    void declare()
    {
        crv::Window& w = window();
        w.width = 252, w.height = 196;
        lg::place(w, w.prompt("Column Heading"), 6, 8, 56, 10);
        heading_ = w.entry({ref(column_.UQCOLUMNNAME), "UQCOLUMNNAME"}, "@s30");
        w.ctl(heading_).label = "?UQCOLUMNNAME";
        w.ctl(heading_).alert(crv::key::MouseRight);
        lg::place(w, heading_, 64, 6, 130, 12);
        remembered = {heading_};

        fieldType_Option_ = w.option("Field Type", {ref(fieldType_), "?FIELDTYPE"});
        lg::place(w, fieldType_Option_, 6, 24, 72, 48);
        w.inside(fieldType_Option_);
        lg::place(w, w.radio("Text", crv::Value("T")), 12, 34, 60, 10);
        lg::place(w, w.radio("Numeric", crv::Value("N")), 12, 46, 60, 10);
        lg::place(w, w.radio("Date", crv::Value("D")), 12, 58, 60, 10);
        w.inside(0);
        justification_ = w.option("Justification", {ref(column_.UQJUSTIFICATION), "UQJUSTIFICATION"});
        lg::place(w, justification_, 84, 24, 72, 48);
        w.inside(justification_);
        lg::place(w, w.radio("Left", crv::Value("Left")), 90, 34, 60, 10);
        lg::place(w, w.radio("Right", crv::Value("Right")), 90, 46, 60, 10);
        lg::place(w, w.radio("Center", crv::Value("Center")), 90, 58, 60, 10);
        w.inside(0);
        trueFalseBox_ = w.check("True/False Field", {ref(trueFalse_), "?TRUEFALSE"});
        lg::place(w, trueFalseBox_, 162, 24, 84, 10);
        trueFalseType_ = w.option("", {ref(column_.UQTRUEFALSETYPE), "UQTRUEFALSETYPE"});
        lg::place(w, trueFalseType_, 162, 36, 84, 36);
        w.inside(trueFalseType_);
        lg::place(w, w.radio("True / False", crv::Value("TF")), 168, 38, 76, 10);
        lg::place(w, w.radio("Yes / No", crv::Value("YN")), 168, 49, 76, 10);
        lg::place(w, w.radio("Checkmark if True", crv::Value("Check")), 168, 60, 76, 10);
        w.inside(0);

        numberGroup_ = w.group("Formatting");
        w.ctl(numberGroup_).hide = true; // the field type shows its own group once it is read
        lg::place(w, numberGroup_, 6, 78, 240, 72);
        w.inside(numberGroup_);
        lg::place(w, w.prompt("Decimal Places"), 12, 92, 54, 10);
        places_Entry_ = w.entry({ref(places_), "?DECIMALPLACES"}, "@n3");
        lg::place(w, places_Entry_, 68, 90, 20, 12);
        lg::place(w, w.check("Percent Sign", {ref(percent_), "?PERCENTSIGN"}), 12, 108, 80, 10);
        lg::place(w, w.check("Dollar Sign", {ref(dollar_), "?DOLLARSIGN"}), 12, 122, 80, 10);
        lg::place(w, w.check("Commas", {ref(commas_), "?COMMASIGN"}), 110, 108, 80, 10);
        lg::place(w, w.check("Blank if Zero", {ref(blank_), "?BLANKIFZERO"}), 110, 122, 80, 10);
        w.inside(0);
        dateGroup_ = w.group("Date Format");
        w.ctl(dateGroup_).hide = true;
        lg::place(w, dateGroup_, 6, 78, 240, 72);
        w.inside(dateGroup_);
        for (int n : kDateFormats)
            dates_.add({crv::Value(dateFormatText(n))});
        dateList_ = w.list({ref(dateFormat_), "?DATEMOCKUP"}, "96L(2)@s20@", &dates_);
        w.ctl(dateList_).showHeaders = false;
        lg::place(w, dateList_, 12, 90, 110, 56);
        lg::place(w, w.check("Blank if No Date", {ref(blank_), "?BLANKIFZERO:2"}), 130, 92, 100, 10);
        w.inside(0);

        total_ = w.check("Print Column Total", {ref(column_.UQTOTAL), "UQTOTAL"});
        lg::place(w, total_, 6, 158, 90, 10);
        totalType_Option_ = w.option("Total Type", {ref(totalType_), "?TOTALTYPE"});
        lg::place(w, totalType_Option_, 100, 154, 146, 20);
        w.inside(totalType_Option_);
        lg::place(w, w.radio("Total Column Values", crv::Value(0)), 104, 160, 84, 10);
        lg::place(w, w.radio("Calculate", crv::Value(1)), 192, 160, 50, 10);
        w.inside(0);

        ok_ = w.button("OK");
        w.ctl(ok_).isDefault = true;
        lg::place(w, ok_, 106, 178, 44, 14);
        cancel_ = w.button("Cancel");
        w.ctl(cancel_).isCancel = true;
        lg::place(w, cancel_, 154, 178, 44, 14);
        helpButton = w.button("Help");
        lg::place(w, helpButton, 202, 178, 44, 14);
    }

    void layout()
    {
        crv::Window& w = window();
        const bool tf = trueFalse_ != 0;
        const char kind = fieldType_.blank() ? 0 : fieldType_.view()[0];
        w.ctl(fieldType_Option_).disable = tf;
        w.ctl(trueFalseType_).disable = !tf;
        w.ctl(numberGroup_).hide = tf || kind != 'N';
        w.ctl(dateGroup_).hide = tf || kind != 'D';
        w.ctl(totalType_Option_).hide = !(calculated_ && column_.UQTOTAL == 1);
        w.display();
    }

    void caseMenu()
    {
        const char* const values[] = {"", "CAP", "UPR"};
        const char* const texts[] = {"small text", "Capitalized Text", "ALL CAPS"};
        std::string items;
        for (int i = 0; i < 3; ++i)
            items += std::string(i ? "|" : "") + (caseSetting_ == values[i] ? "\xE2\x80\xA2 " : "   ") + texts[i];
        const int pick = crv::popup(items);
        if (pick < 1)
            return;
        caseSetting_ = values[pick - 1];
        window().ctl(heading_).upper = caseSetting_ == "UPR";
        if (crv::IoResult r = setupIni().put(kSection, kCaseKey, caseSetting_); !r.ok())
            crv::message(r.message + " (" + std::to_string(r.code) + ") Saving the heading setting", "CNSetup.ini",
                         crv::Icon::Exclamation);
    }

    void confirm()
    {
        crv::Window& w = window();
        w.update();
        if (column_.UQCOLUMNNAME.blank()) {
            crv::message("Please Supply a Column Name.", "No Column Name", crv::Icon::Exclamation);
            w.select(heading_);
            return;
        }
        if (!trueFalse_)
            column_.UQTRUEFALSETYPE = "";
        ColumnFormat f;
        f.kind = fieldType_.blank() ? format_.kind : fieldType_.view()[0];
        f.places = places_;
        f.percent = percent_, f.dollar = dollar_, f.commas = commas_, f.blank = blank_;
        f.dateFormat = dateFormatNumber(dateFormat_.clip());
        if (!f.dateFormat)
            f.dateFormat = format_.dateFormat;
        std::string why;
        if (f.kind) {
            const std::optional<std::string> picture = buildColumnPicture(f, column_.UQPICTURE.view(), &why);
            if (!picture) {
                crv::message(why, "Changing Field Attributes", crv::Icon::Exclamation);
                return;
            }
            column_.UQUSERPICTURE = *picture;
        }
        if (calculated_ && column_.UQTOTAL == 1 && totalType_ == 1)
            column_.UQTOTAL = 2;
        const uint8_t order = column_.UQORDER;
        bool duplicate = false;
        for (size_t i = 1; i <= UsedQueue.records(); ++i)
            duplicate = duplicate || (UsedQueue.entry(i).UQORDER != order && UsedQueue.entry(i).UQCOLUMNNAME == column_.UQCOLUMNNAME);
        if (duplicate) {
            crv::beep(crv::sound::Exclamation);
            crv::message("This column heading has already been used, please rename.", "Duplicating Column Heading",
                         crv::Icon::Exclamation);
            column_.UQCOLUMNNAME = "";
            if (column_.UQTOTAL == 2)
                column_.UQTOTAL = 1;
            w.display();
            w.select(heading_);
            return;
        }
        if (!writeBack())
            return;
        if (column_.UQCOLUMNNAME.str() != headingAtOpen_) {
            for (size_t i = 1; i <= SortAvailableQueue.records(); ++i)
                if (SortAvailableQueue.entry(i).SAFIELDNAME == headingAtOpen_) {
                    SortAvailableQueue.get(i);
                    SortAvailableQueue.SAFIELDNAME = column_.UQCOLUMNNAME;
                    SortAvailableQueue.put();
                    break;
                }
            for (size_t i = 1; i <= SortQueue.records(); ++i)
                if (SortQueue.entry(i).SQFIELDNAME == headingAtOpen_) {
                    SortQueue.get(i);
                    SortQueue.SQFIELDNAME = column_.UQCOLUMNNAME;
                    SortQueue.put();
                    break;
                }
            // A running total follows its source column's new heading.
            for (size_t i = 1; i <= UsedQueue.records(); ++i)
                if (UsedQueue.entry(i).UQRUNNING == headingAtOpen_) {
                    UsedQueue.get(i);
                    UsedQueue.UQRUNNING = column_.UQCOLUMNNAME;
                    UsedQueue.put();
                }
            writeBack();
        }
        DesignerDirty = 1;
        close();
    }

    // The column's entry by its position in the view, overwritten by the dialog's copy.
    bool writeBack()
    {
        for (size_t i = 1; i <= UsedQueue.records(); ++i)
            if (UsedQueue.entry(i).UQORDER == column_.UQORDER) {
                UsedQueue.get(i);
                static_cast<UsedRow&>(UsedQueue) = column_;
                return UsedQueue.put() == 0;
            }
        return false;
    }

    UsedRow column_{};
    ColumnFormat format_;
    std::string headingAtOpen_, caseSetting_;
    crv::Str<1> fieldType_;
    crv::Str<20> dateFormat_;
    uint8_t trueFalse_ = 0, places_ = 0, percent_ = 0, dollar_ = 0, commas_ = 0, blank_ = 0, totalType_ = 0;
    bool calculated_ = false;
    crv::TableRows dates_;
    int heading_ = 0, fieldType_Option_ = 0, justification_ = 0, trueFalseBox_ = 0, trueFalseType_ = 0;
    int numberGroup_ = 0, places_Entry_ = 0, dateGroup_ = 0, dateList_ = 0, total_ = 0, totalType_Option_ = 0;
    int ok_ = 0, cancel_ = 0;
};

} // namespace

void ChangeFieldAttributes()
{
    Attributes a;
    a.run();
}

} // namespace crvm2::lensgrid
