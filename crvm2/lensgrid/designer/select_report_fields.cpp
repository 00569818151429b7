// The view designer: columns, filter, sort levels and print settings of one view.
#include <fmt/format.h>

#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/USERFILE.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "crvm2/lensgrid/designer/filter_check.h"
#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "crvm2/lensgrid/place.h"
#include "crvm2/lensgrid/designer/view_snapshot.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvmisc/get_case.h"
#include "platform/siblings/crvmisc/readability_bars.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::ref;

namespace {

bool hasStandardLimits(std::string_view type)
{
    return type == "Transaction Report" || type == "Detail by Account" || type == "Check Registers" ||
           type == "Job Cost Detail Listing";
}

bool hasEarningsYear(std::string_view type)
{
    return type == "Employee Listing" || type == "Federal Earnings" || type == "State Earnings" ||
           type == "Local Earnings" || type == "Standard Deductions";
}

char typeLetter(std::string_view picture)
{
    return picture.size() > 1 ? char(std::toupper(static_cast<unsigned char>(picture[1]))) : 0;
}

int digitsAt(std::string_view s, size_t from, size_t count)
{
    int n = 0;
    for (size_t i = from; i < s.size() && i < from + count && std::isdigit(static_cast<unsigned char>(s[i])); ++i)
        n = n * 10 + (s[i] - '0');
    return n;
}

// One simple-filter element as the list shows it.
struct ElementRow {
    crv::Str<3> PREFIX;
    crv::Str<30> FIELDNAME;
    crv::Str<30> OPERATOR;
    crv::Str<50> DISPLAY;
    uint32_t LIMITID = 0;
};
crv::QueueFields queueFields(ElementRow& r)
{
    return {{"PREFIX", ref(r.PREFIX)},
            {"FIELDNAME", ref(r.FIELDNAME)},
            {"OPERATOR", ref(r.OPERATOR)},
            {"DISPLAY", ref(r.DISPLAY)},
            {"LIMITID", ref(r.LIMITID)}};
}

// Whether the signed-on user may hand the view to another owner or lock it: its owner, or a
// user with the setup right.
bool mayChangeOwnership()
{
    if (CRH.UserID.blank() || CRH.UserID == USERID.view())
        return true;
    const USERFILE_Record keep = USR;
    USERFILE.clear();
    USR.UserID = USERID;
    const bool setup = USERFILE.fetch(USERFILE.KeyUserID) == 0 && USR.SETUPACCESS == 1;
    USR = keep;
    return setup;
}

class Designer : public crv::WindowManager {
public:
    Designer() : WindowManager("SelectReportFields", "Modify View Structure")
    {
        helpPage = "html/WX_Lensgrid.htm#lensgrid_select_fields";
        declare();
        // Before the window opens: the fitter adds its measuring control to the window.
        fit_.addListBox(elements_, elementRows_);
        addService(fit_);
        for (const char* f : {"CRLIMITS", "LIMLIST", "USERFILE", "GLLIMITS", "JCLIMITS", "IMAGES", "SYSTEMS"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
    }

    void open() override
    {
        WindowManager::open();
        crv::Window& w = window();
        DesignerDirty = DesignerStartsChanged == 1 ? 1 : 0;
        DesignerStartsChanged = 0;
        LensgridDialogResponse = 0;
        snapshot_.take();
        if (ViewRequest.view()[1] == 'I') {
            std::string r(ViewRequest.view());
            r[1] = 'C';
            ViewRequest = r;
            CRH.UserID = USERID;
            CRH.ReadabilityBars = -1;
            LOCALFILTER = "";
            if (CRH.ORIENTATION.blank())
                CRH.ORIENTATION = "P";
            if (CRH.PAPER.blank())
                CRH.PAPER = "Letter";
            CRH.EarningsYear = crv::year(crv::today());
            CRH.FILTERTYPE = 1;
        } else {
            LOCALFILTER = CRH.Filter;
        }
        filterAtOpen_ = std::string(LOCALFILTER.clip());
        lockedAtOpen_ = CRH.LOCKED;
        ownerAtOpen_ = CRH.UserID.str();
        yearAtOpen_ = CRH.EarningsYear.toDouble();
        FilterCursorStart = uint16_t(LOCALFILTER.clip().size() + 1);
        FilterCursorEnd = 0;
        const std::string type = CRH.ReportType.str();
        w.ctl(yearPrompt_).hide = w.ctl(year_).hide = !hasEarningsYear(type);
        w.ctl(changeLimits_).hide = w.ctl(standardRadio_).hide = !hasStandardLimits(type);
        if (!hasStandardLimits(type) && CRH.FILTERTYPE == 2)
            CRH.FILTERTYPE = 0;
        showFilterKind();
        fillFunctionQueue(true);
        fillConstantQueue();
        fillOperatorQueue();
        subtotalsOnlyRule();
        loadUsers();
        const bool ownership = mayChangeOwnership();
        w.ctl(owner_).disable = w.ctl(locked_).disable = !ownership;
        loadElements();
        titleCase_ = crvmisc::GETCASE("000CRH:ReportTitle");
        if (titleCase_.empty())
            titleCase_ = w.ctl(title_).upper ? "UPR" : "DEF";
        w.ctl(title_).upper = titleCase_ == "UPR";
        w.select(used_, UsedQueue.records() ? 1 : 0);
        w.select(available_, AvailableQueue.records() ? 1 : 0);
        w.select(title_);
        w.display();
    }

    int kill() override
    {
        if (LensgridDialogResponse == 0)
            if (std::string why = snapshot_.restore(); !why.empty())
                crv::message(why + "||The view could not be put back as it was.", "Modify View Structure",
                             crv::Icon::Exclamation);
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        const int f = w.field(), ev = w.event();
        if (f == filter_)
            trackCursor();
        if (f == title_ && ev == crv::event::AlertKey && w.keyCode() == crv::key::CtrlMouseLeft) {
            titleCaseMenu();
            return crv::level::Notify;
        }
        if (ev == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2) {
            if (f == available_)
                return press(add_);
            if (f == used_)
                return press(attributes_);
            if (f == sortAvailable_)
                return press(sortAdd_);
            if (f == sorts_)
                return press(sortRemove_);
            if (f == fieldWords_ || f == constantWords_ || f == functionWords_) {
                insertListWord(f);
                return crv::level::Notify;
            }
        }
        if (ev == crv::event::Drop) {
            if (f == used_ && w.dropId() == "FromAvailable")
                return press(add_);
            if (f == available_ && w.dropId() == "FromUsed")
                return press(remove_);
            if (f == sorts_ && w.dropId() == "FromSortAvailable")
                return press(sortAdd_);
            if (f == sortAvailable_ && w.dropId() == "FromSorts")
                return press(sortRemove_);
        }
        if (ev == crv::event::AlertKey && f == used_ && w.keyCode() == crv::key::MouseRight) {
            const int pick = crv::popup("Change Field Attributes|Add Calculated Field|Remove Field");
            if (pick)
                return press(pick == 1 ? attributes_ : pick == 2 ? addFormula_ : remove_);
            return crv::level::Notify;
        }
        if (ev == crv::event::NewSelection && (f == constantWords_ || f == functionWords_)) {
            const bool constant = f == constantWords_;
            w.ctl(constantText_).hide = !constant;
            w.ctl(functionText_).hide = constant;
            if (constant)
                ConstantQueue.get(w.choice(constantWords_));
            else
                FunctionQueue.get(w.choice(functionWords_));
            w.display();
        }
        if (ev == crv::event::NewSelection && f == sheet_)
            tabShown();
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        if (f == title_ && titleCase_ == "CAP") {
            LocalReportTitle = capitalizedWords(LocalReportTitle.clip());
            w.display(title_);
        } else if (f == add_)
            addColumn();
        else if (f == addAll_)
            addAllColumns();
        else if (f == remove_)
            removeColumn(w.choice(used_));
        else if (f == removeAll_)
            removeAllColumns();
        else if (f == up_ || f == top_ || f == down_ || f == bottom_)
            moveColumn(f);
        else if (f == addFormula_ || f == addRunning_)
            addSpecialColumn(f == addFormula_);
        else if (f == attributes_)
            changeAttributes();
        else if (f == filterKind_)
            filterKindChanged();
        else if (f == elementInsert_ || f == elementChange_ || f == elementDelete_)
            elementAction(f);
        else if (f == clearFilter_) {
            LOCALFILTER = "";
            FilterCursorStart = 1;
            FilterCursorEnd = 0;
            w.ctl(filter_).selStart = 1, w.ctl(filter_).selEnd = 0;
            w.display(filter_);
        } else if (keypadChar(f)) {
            insertFilterWord(std::string(1, keypadChar(f)));
        } else if (f == changeLimits_) {
            w.update();
            StandardLimitWindow();
            w.display();
        } else if (f == sortAdd_)
            addSortLevel();
        else if (f == sortRemove_)
            removeSortLevel(w.choice(sorts_));
        else if (f == sortRemoveAll_)
            removeAllSortLevels();
        else if (f == sortUp_ || f == sortTop_ || f == sortDown_ || f == sortBottom_)
            moveSortLevel(f);
        else if (f == sign_ || f == heading_ || f == subtotal_)
            toggleSortFlag(f);
        else if (f == logo_) {
            w.update();
            GetLogoFile();
            w.display();
        } else if (f == bars_) {
            DECIMALVARIABLE = CRH.ReadabilityBars;
            crvmisc::READABILITYBARS();
            CRH.ReadabilityBars = int32_t(DECIMALVARIABLE.toDouble());
        } else if (f == ok_)
            confirm();
        else if (f == cancel_) {
            w.update();
            close();
        } else
            return WindowManager::takeAccepted();
        return crv::level::Notify;
    }

private:
    // ---- declaration -------------------------------------------------------------------
    void declare()
    {
        crv::Window& w = window();
        w.width = 444, w.height = 290;
        w.icon = "Lensgrid.ico";
        int p = w.prompt("View Title");
        lg::place(w, p, 6, 7, 40, 10);
        title_ = w.entry({ref(LocalReportTitle), "LocalReportTitle"}, "@s40");
        w.ctl(title_).label = "?LocalReportTitle";
        w.ctl(title_).alert(crv::key::CtrlMouseLeft);
        lg::place(w, title_, 48, 5, 180, 12);
        remembered = {title_};
        p = w.prompt("User ID");
        lg::place(w, p, 246, 7, 30, 10);
        owner_ = w.dropList({ref(CRH.UserID), "CRH:UserID"}, "");
        w.ctl(owner_).label = "?CRH:UserID";
        lg::place(w, owner_, 280, 5, 50, 12);

        sheet_ = w.sheet();
        w.ctl(sheet_).label = "?Sheet";
        lg::place(w, sheet_, 4, 22, 436, 244);
        w.inside(sheet_);
        fieldsTab_ = w.tab("Select Fields");
        filterTab_ = w.tab("Filter Records");
        sortTab_ = w.tab("Sort Records");
        printTab_ = w.tab("Print Setup");

        w.inside(fieldsTab_);
        available_ = w.list({ref(AvailableQueue.AVFIELDNAME), "AVFIELDNAME"}, "150L(2)|~Fields Available~@s30@",
                            &AvailableQueue);
        w.ctl(available_).label = "?AvailableList";
        w.ctl(available_).dragIds = {"FromAvailable"};
        w.ctl(available_).dropIds = {"FromUsed"};
        lg::place(w, available_, 10, 40, 152, 190);
        used_ = w.list({ref(UsedQueue.UQCOLUMNNAME), "UQCOLUMNNAME"}, "150L(2)|~Fields Used~@s30@", &UsedQueue);
        w.ctl(used_).label = "?UsedList";
        w.ctl(used_).dragIds = {"FromUsed"};
        w.ctl(used_).dropIds = {"FromAvailable"};
        w.ctl(used_).alert(crv::key::MouseRight);
        lg::place(w, used_, 212, 40, 152, 190);
        add_ = arrow(">", "?Add", "Add", 168, 70);
        addAll_ = arrow(">>", "?AddAll", "Add All", 168, 88);
        remove_ = arrow("<", "?Remove", "Remove", 168, 112);
        removeAll_ = arrow("<<", "?RemoveAll", "Remove All", 168, 130);
        top_ = button("Move to top", "?MoveTop", 370, 60, 64);
        up_ = button("Move up", "?MoveUp", 370, 78, 64);
        down_ = button("Move down", "?MoveDown", 370, 96, 64);
        bottom_ = button("Move to bottom", "?MoveBottom", 370, 114, 64);
        addFormula_ = button("Add Calculated Field", "?AddCalculated", 10, 236, 84);
        addRunning_ = button("Add Running Total", "?AddRunning", 98, 236, 76);
        attributes_ = button("Change Field Attributes", "?ChangeAttributes", 212, 236, 94);

        w.inside(filterTab_);
        filterKind_ = w.option("", {ref(CRH.FILTERTYPE), "CRH:FILTERTYPE"});
        w.ctl(filterKind_).label = "?FilterType";
        lg::place(w, filterKind_, 10, 38, 300, 14);
        w.inside(filterKind_);
        lg::place(w, w.radio("Simple Filter", crv::Value(1)), 12, 40, 60, 10);
        lg::place(w, w.radio("Extended Filter", crv::Value(0)), 80, 40, 66, 10);
        standardRadio_ = w.radio("Use Standard Limit Window", crv::Value(2));
        lg::place(w, standardRadio_, 154, 40, 110, 10);
        w.inside(filterTab_);
        yearPrompt_ = w.prompt("Year");
        lg::place(w, yearPrompt_, 330, 40, 20, 10);
        year_ = w.entry({ref(CRH.EarningsYear), "CRH:EarningsYear"}, "@n_4b");
        lg::place(w, year_, 352, 38, 30, 12);
        changeLimits_ = button("Change Limits", "?ChangeLimits", 370, 54, 64);
        w.inside(filterTab_);
        simple_ = w.group("Simple Filter");
        lg::place(w, simple_, 8, 68, 428, 100);
        w.inside(simple_);
        elements_ = w.list({ref(elementRows_.FIELDNAME), "CRL:FieldName"},
                           "24L(2)|~And/Or~@s3@100L(2)|~Field Name~@s30@100L(2)|~Operator~@s30@140L(2)|~Display~@s50@",
                           &elementRows_);
        w.ctl(elements_).label = "?ElementList";
        lg::place(w, elements_, 12, 78, 364, 86);
        elementInsert_ = button("&Insert", "?Insert", 382, 80, 48);
        elementChange_ = button("&Change", "?Change", 382, 98, 48);
        elementDelete_ = button("&Delete", "?Delete", 382, 116, 48);

        w.inside(filterTab_);
        extended_ = w.group("Extended Filter");
        lg::place(w, extended_, 8, 68, 428, 100);
        w.inside(extended_);
        fieldWords_ = w.list({ref(FieldQueue.FQNAME), "FQNAME"}, "96L(2)|~Fields~@s30@", &FieldQueue);
        w.ctl(fieldWords_).label = "?FieldList";
        lg::place(w, fieldWords_, 12, 78, 110, 86);
        static const struct {
            const char* text;
            const char* tip;
            char c;
        } keys[] = {{"7", "", '7'},  {"8", "", '8'},  {"9", "", '9'},  {"/", "Divided by", '/'}, {"(", "Left Parenthesis", '('},
                    {"4", "", '4'},  {"5", "", '5'},  {"6", "", '6'},  {"*", "Multiplied by", '*'}, {")", "Right Parenthesis", ')'},
                    {"1", "", '1'},  {"2", "", '2'},  {"3", "", '3'},  {"-", "Minus", '-'},   {"+", "Plus", '+'},
                    {"0", "", '0'},  {",", "Comma", ','}, {".", "Decimal", '.'}, {"\"", "Quotes to signify string values", '"'}};
        for (size_t i = 0; i < std::size(keys); ++i) {
            const int b = w.button(keys[i].text);
            w.ctl(b).tip = keys[i].tip;
            w.ctl(b).label = fmt::format("?Key{}", i + 1);
            lg::place(w, b, 126 + int(i % 5) * 16, 78 + int(i / 5) * 15, 15, 14);
            keypad_.push_back({b, keys[i].c});
        }
        clearFilter_ = button("Clear Filter", "?ClearFilter", 126, 140, 79);
        w.ctl(clearFilter_).tip = "Display ALL Records";
        constantWords_ = w.list({ref(ConstantQueue.CQNAME), "CQNAME"}, "86L(2)|~Constants~@s20@", &ConstantQueue);
        w.ctl(constantWords_).label = "?ConstantList";
        lg::place(w, constantWords_, 210, 78, 104, 72);
        functionWords_ = w.list({ref(FunctionQueue.FNQNAME), "FNQNAME"}, "96L(2)|~Functions~@s20@", &FunctionQueue);
        w.ctl(functionWords_).label = "?FunctionList";
        lg::place(w, functionWords_, 318, 78, 114, 72);
        constantText_ = w.string({ref(ConstantQueue.CQDESCRIPTION), "CQDESCRIPTION"}, "@s50");
        lg::place(w, constantText_, 210, 153, 222, 10);
        functionText_ = w.string({ref(FunctionQueue.FNQDESCRIPTION), "FNQDESCRIPTION"}, "@s50");
        lg::place(w, functionText_, 210, 153, 222, 10);
        w.ctl(constantText_).hide = true;

        w.inside(filterTab_);
        p = w.prompt("Display only records where:");
        lg::place(w, p, 10, 172, 120, 10);
        filter_ = w.textBox({ref(LOCALFILTER), "LOCALFILTER"});
        w.ctl(filter_).picture = "@s2000";
        w.ctl(filter_).label = "?LOCALFILTER";
        w.ctl(filter_).singleLine = false;
        lg::place(w, filter_, 10, 184, 424, 76);

        w.inside(sortTab_);
        sortAvailable_ = w.list({ref(SortAvailableQueue.SAFIELDNAME), "SAFIELDNAME"}, "150L(2)|~Fields Used~@s30@",
                                &SortAvailableQueue);
        w.ctl(sortAvailable_).label = "?SortAvailableList";
        w.ctl(sortAvailable_).dragIds = {"FromSortAvailable"};
        w.ctl(sortAvailable_).dropIds = {"FromSorts"};
        lg::place(w, sortAvailable_, 10, 40, 152, 190);
        sorts_ = w.list({ref(SortQueue.SQFIELDNAME), "SQFIELDNAME"},
                        "12C(2)|~+/-~@s1@100L(2)|~Sort on:~@s30@16C|~Hdg~@s1@16C|~Sub~@s1@", &SortQueue);
        w.ctl(sorts_).label = "?SortList";
        w.ctl(sorts_).dragIds = {"FromSorts"};
        w.ctl(sorts_).dropIds = {"FromSortAvailable"};
        lg::place(w, sorts_, 212, 40, 152, 190);
        sortAdd_ = arrow(">", "?SortAdd", "Add", 168, 80);
        sortRemove_ = arrow("<", "?SortRemove", "Remove", 168, 104);
        sortRemoveAll_ = arrow("<<", "?SortRemoveAll", "Remove All", 168, 122);
        sign_ = button("+/-", "?SortSign", 370, 40, 64);
        w.ctl(sign_).tip = "Sort Ascending or Descending";
        heading_ = button("Heading", "?SortHeading", 370, 58, 64);
        subtotal_ = button("Subtotal", "?SortSubtotal", 370, 76, 64);
        sortTop_ = button("Move to top", "?SortTop", 370, 104, 64);
        sortUp_ = button("Move up", "?SortUp", 370, 122, 64);
        sortDown_ = button("Move down", "?SortDown", 370, 140, 64);
        sortBottom_ = button("Move to bottom", "?SortBottom", 370, 158, 64);
        subtotalsOnly_ = w.check("Display Subtotals Only", {ref(CRH.SUBTOTALSONLY), "CRH:SUBTOTALSONLY"});
        lg::place(w, subtotalsOnly_, 10, 238, 120, 10);

        w.inside(printTab_);
        lg::place(w, w.check("Double Space Report", {ref(CRH.DOUBLESPACE), "CRH:DOUBLESPACE"}), 14, 44, 120, 10);
        w.inside(printTab_);
        int o = w.option("Paper Size", {ref(CRH.PAPER), "CRH:PAPER"});
        paper_ = o;
        lg::place(w, o, 12, 60, 150, 54);
        w.inside(o);
        lg::place(w, w.radio("Letter (8½ x 11)", crv::Value("Letter")), 20, 72, 120, 10);
        lg::place(w, w.radio("Legal (8½ x 14)", crv::Value("Legal")), 20, 85, 120, 10);
        lg::place(w, w.radio("Ledger (11 x 17)", crv::Value("Ledger")), 20, 98, 120, 10);
        w.inside(printTab_);
        o = w.option("Orientation", {ref(CRH.ORIENTATION), "CRH:ORIENTATION"});
        orientation_ = o;
        lg::place(w, o, 172, 60, 110, 54);
        w.inside(o);
        lg::place(w, w.radio("Portrait", crv::Value("P")), 180, 72, 80, 10);
        lg::place(w, w.radio("Landscape", crv::Value("L")), 180, 85, 80, 10);
        w.inside(printTab_);
        logo_ = button("Select Logo", "?SelectLogo", 14, 124, 70);
        bars_ = button("Readability Bars", "?ReadabilityBars", 90, 124, 70);
        locked_ = w.check("Lock this View", {ref(CRH.LOCKED), "CRH:LOCKED"});
        lg::place(w, locked_, 14, 146, 100, 10);
        w.inside(0);

        ok_ = w.button("&OK");
        w.ctl(ok_).isDefault = true;
        lg::place(w, ok_, 300, 272, 44, 14);
        cancel_ = w.button("&Cancel");
        w.ctl(cancel_).isCancel = true;
        lg::place(w, cancel_, 348, 272, 44, 14);
        helpButton = w.button("&Help");
        lg::place(w, helpButton, 396, 272, 44, 14);
    }

    int arrow(const char* text, const char* label, const char* tip, int x, int y)
    {
        crv::Window& w = window();
        const int b = w.button(text);
        w.ctl(b).label = label;
        w.ctl(b).tip = tip;
        lg::place(w, b, x, y, 38, 14);
        return b;
    }
    int button(const char* text, const char* label, int x, int y, int width)
    {
        crv::Window& w = window();
        const int b = w.button(text);
        w.ctl(b).label = label;
        lg::place(w, b, x, y, width, 14);
        return b;
    }
    int press(int feq)
    {
        window().post(crv::event::Accepted, feq);
        return crv::level::Notify;
    }

    void loadUsers()
    {
        std::string items;
        USERFILE.set(USERFILE.KeyUserID);
        while (USERFILE.next() == 0)
            items += (items.empty() ? "" : "|") + USR.UserID.str();
        if (items.find(CRH.UserID.str()) == std::string::npos && !CRH.UserID.blank())
            items += (items.empty() ? "" : "|") + CRH.UserID.str();
        window().ctl(owner_).setFrom(items);
    }

    // ---- columns -----------------------------------------------------------------------
    double widthFactor() const { return CRH.FontSize / 8.0; }

    void buildColumn(const AvailableRow& a, bool all)
    {
        UsedRow u{};
        u.UQCOLUMNNAME = a.AVFIELDNAME;
        u.UQFIELDNAME = a.AVFIELDNAME;
        u.UQPICTURE = a.AVPICTURE;
        u.UQUSERDEF = a.AVUSERDEF;
        const std::string pic = a.AVPICTURE.str();
        u.UQUSERPICTURE = a.AVPICTURE;
        const bool textPicture = pic.size() > 2 && (pic.substr(0, 2) == "@s" || pic.substr(0, 2) == "@S");
        if (all) {
            if (pic == "@s300")
                u.UQUSERPICTURE = "@s40";
        } else if (textPicture && digitsAt(pic, 2, 5) > 100) {
            u.UQUSERPICTURE = "@s100";
        }
        u.UQCASE = "Mixed";
        const char letter = typeLetter(pic);
        if (letter == 'S') {
            u.UQJUSTIFICATION = "Left";
            u.UQWIDTH = uint32_t(digitsAt(u.UQUSERPICTURE.str(), 2, 3) * 4 * widthFactor());
        } else if (letter == 'N') {
            u.UQJUSTIFICATION = "Right";
            const size_t dot = pic.find('.');
            u.UQDECIMALPLACES = uint8_t(dot == std::string::npos ? 0 : digitsAt(pic, dot + 1, 2));
            const size_t at = pic.find('@');
            u.UQWIDTH = uint32_t(digitsAt(pic, (at == std::string::npos ? 0 : at) + 3, 2) * 4 * widthFactor());
        } else if (letter == 'D' || letter == 'T') {
            u.UQJUSTIFICATION = "Right";
            u.UQWIDTH = uint32_t(40 * widthFactor());
        }
        u.UQORDER = uint8_t(UsedQueue.records() + 1);
        static_cast<UsedRow&>(UsedQueue) = u;
        UsedQueue.add();
    }

    void addColumn()
    {
        crv::Window& w = window();
        const size_t row = w.choice(available_);
        if (row == 0 || AvailableQueue.get(row) != 0)
            return;
        buildColumn(AvailableQueue, false);
        AvailableQueue.get(row);
        AvailableQueue.remove();
        DesignerDirty = 1;
        w.select(used_, UsedQueue.records());
        w.select(available_, std::min(row, AvailableQueue.records()));
        w.display();
    }

    void addAllColumns()
    {
        crv::Window& w = window();
        for (size_t i = 1; i <= AvailableQueue.records();) {
            AvailableQueue.get(i);
            if (AvailableQueue.AVFIELDNAME == "Calculated Field") {
                ++i;
                continue;
            }
            buildColumn(AvailableQueue, true);
            AvailableQueue.get(i);
            AvailableQueue.remove();
        }
        DesignerDirty = 1;
        w.select(used_, UsedQueue.records() ? 1 : 0);
        w.select(available_, AvailableQueue.records() ? 1 : 0);
        w.display();
    }

    void renumberColumns()
    {
        for (size_t i = 1; i <= UsedQueue.records(); ++i) {
            UsedQueue.get(i);
            UsedQueue.UQORDER = uint8_t(i);
            UsedQueue.put();
        }
    }

    void removeColumn(size_t row)
    {
        DesignerDirty = 1;
        if (row == 0 || UsedQueue.get(row) != 0)
            return;
        if (UsedQueue.UQFIELDNAME != "Calculated Field" && UsedQueue.UQFIELDNAME != "Running Total") {
            AvailableQueue.AVFIELDNAME = UsedQueue.UQFIELDNAME;
            AvailableQueue.AVPICTURE = UsedQueue.UQPICTURE;
            AvailableQueue.AVUSERDEF = UsedQueue.UQUSERDEF;
            AvailableQueue.add();
        }
        UsedQueue.get(row);
        UsedQueue.remove();
        renumberColumns();
        crv::Window& w = window();
        w.select(used_, std::min(row, UsedQueue.records()));
        w.display();
    }

    void removeAllColumns()
    {
        while (UsedQueue.records())
            removeColumn(1);
        DesignerDirty = 1;
        window().select(available_, AvailableQueue.records() ? 1 : 0);
    }

    // Moves the entry at p of a queue ordered by its level field; returns its new position.
    template <class R, class Level>
    size_t move(crv::Queue<R>& q, Level level, size_t p, int how)
    {
        const size_t n = q.records();
        size_t to = p;
        if ((how == 0 || how == 1) && p >= 2)
            to = how == 0 ? p - 1 : 1;
        else if ((how == 2 || how == 3) && p < n)
            to = how == 2 ? p + 1 : n;
        if (to == p)
            return p;
        std::vector<R> rows;
        for (size_t i = 1; i <= n; ++i)
            rows.push_back(q.entry(i));
        auto moved = rows[p - 1];
        rows.erase(rows.begin() + std::ptrdiff_t(p - 1));
        rows.insert(rows.begin() + std::ptrdiff_t(to - 1), moved);
        q.free();
        for (size_t i = 0; i < rows.size(); ++i) {
            static_cast<R&>(q) = rows[i];
            level(q) = uint8_t(i + 1);
            q.add();
        }
        return to;
    }

    void moveColumn(int button)
    {
        crv::Window& w = window();
        const size_t p = w.choice(used_);
        if (p == 0 || p > UsedQueue.records()) {
            crv::message(UsedQueue.records() ? "Highlight the field to move first."
                                             : "The view has no fields to move yet: add fields from the list of available fields first.",
                         w.title, crv::Icon::Information);
            return;
        }
        DesignerDirty = 1;
        const int how = button == up_ ? 0 : button == top_ ? 1 : button == down_ ? 2 : 3;
        const size_t to = move(UsedQueue, [](UsedRow& r) -> uint8_t& { return r.UQORDER; }, p, how);
        w.select(used_, to);
        w.display();
    }

    void addSpecialColumn(bool formula)
    {
        UsedRow u{};
        u.UQCOLUMNNAME = u.UQFIELDNAME = formula ? "Calculated Field" : "Running Total";
        u.UQPICTURE = u.UQUSERPICTURE = formula ? "@n-21.2" : "@n-21.2b";
        u.UQCASE = "Mixed";
        u.UQJUSTIFICATION = "Right";
        u.UQDECIMALPLACES = 2;
        u.UQWIDTH = uint32_t(56 * widthFactor());
        u.UQORDER = uint8_t(UsedQueue.records() + 1);
        static_cast<UsedRow&>(UsedQueue) = u;
        UsedQueue.add();
        window().update();
        if (formula) {
            FormulaRequest = 'I';
            SetupFormula();
        } else {
            RunningTotalRequest = 'I';
            SetupRunningTotal();
        }
        if (LensgridDialogResponse == 1) {
            DesignerDirty = 1;
            UsedQueue.get(UsedQueue.records());
            ChangeFieldAttributes();
            // The designer's own cancel must still put the view back.
            LensgridDialogResponse = 0;
        }
        crv::Window& w = window();
        w.select(used_, UsedQueue.records());
        w.display();
    }

    void changeAttributes()
    {
        crv::Window& w = window();
        const size_t row = w.choice(used_);
        if (row == 0 || UsedQueue.get(row) != 0)
            return;
        w.update();
        if (UsedQueue.UQFIELDNAME == "Calculated Field") {
            FormulaRequest = 'C';
            SetupFormula();
        } else if (UsedQueue.UQFIELDNAME == "Running Total") {
            RunningTotalRequest = 'C';
            SetupRunningTotal();
        }
        if (UsedQueue.get(row) == 0)
            ChangeFieldAttributes();
        LensgridDialogResponse = 0;
        w.select(used_, row);
        w.display();
    }

    // ---- filter ------------------------------------------------------------------------
    void showFilterKind()
    {
        crv::Window& w = window();
        const int kind = CRH.FILTERTYPE;
        const size_t tab = std::max<size_t>(w.choice(sheet_), 1);
        w.ctl(filterKind_).hide = tab != 2;
        w.ctl(paper_).hide = w.ctl(orientation_).hide = tab != 4;
        w.ctl(simple_).hide = tab != 2 || kind != 1;
        w.ctl(extended_).hide = tab != 2 || kind != 0;
        w.ctl(filter_).disable = kind != 0;
        w.ctl(changeLimits_).disable = kind != 2;
    }

    void filterKindChanged()
    {
        crv::Window& w = window();
        w.update();
        showFilterKind();
        if (CRH.FILTERTYPE == 1)
            compileElements();
        w.display();
    }

    void compileElements()
    {
        const CompiledFilter c = DesignerLimitsToFilter();
        if (c.tooLong)
            crv::message("The filter elements do not fit in the 2000 characters of a filter; the last of them were "
                         "left out of the filter.|Remove elements or use a list of values.",
                         "Filter Too Long", crv::Icon::Exclamation);
        FilterCursorStart = uint16_t(LOCALFILTER.clip().size() + 1);
        window().display(filter_);
    }

    void loadElements()
    {
        elementRows_.free();
        CRLIMITS.clear();
        CRL.ReportID = CRH.ReportID;
        CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
        while (CRLIMITS.next() == 0 && CRL.ReportID == CRH.ReportID) {
            elementRows_.PREFIX = CRL.PREFIX;
            elementRows_.FIELDNAME = CRL.FieldName;
            elementRows_.OPERATOR = CRL.OPERATOR;
            elementRows_.DISPLAY = CRL.DISPLAY;
            elementRows_.LIMITID = CRL.LimitID;
            elementRows_.add();
        }
    }

    void rebuildFieldQueue()
    {
        FieldQueue.free();
        for (size_t i = 1; i <= UsedQueue.records(); ++i)
            if (UsedQueue.entry(i).UQFIELDNAME != "Calculated Field") {
                FieldQueue.FQNAME = UsedQueue.entry(i).UQFIELDNAME;
                FieldQueue.FQPICTURE = UsedQueue.entry(i).UQPICTURE;
                FieldQueue.add();
            }
        for (size_t i = 1; i <= AvailableQueue.records(); ++i)
            if (AvailableQueue.entry(i).AVFIELDNAME != "Calculated Field") {
                FieldQueue.FQNAME = AvailableQueue.entry(i).AVFIELDNAME;
                FieldQueue.FQPICTURE = AvailableQueue.entry(i).AVPICTURE;
                FieldQueue.add();
            }
    }

    void elementAction(int button)
    {
        crv::Window& w = window();
        w.update();
        const size_t row = w.choice(elements_);
        int request = 1;
        CRLIMITS.clear();
        if (button == elementInsert_) {
            FirstFilterElement = elementRows_.records() == 0 ? 1 : 0;
            CRL.ReportID = CRH.ReportID;
        } else {
            if (row == 0 || elementRows_.get(row) != 0)
                return;
            CRL.LimitID = elementRows_.LIMITID;
            if (CRLIMITS.fetch(CRLIMITS.KeyLimitID) != 0)
                return;
            FirstFilterElement = row == 1 ? 1 : 0;
            request = button == elementChange_ ? 2 : 3;
        }
        if (request == 3) {
            if (crv::message("Are you sure you want to delete the highlighted record?", "Confirm Delete",
                             crv::Icon::Question, "&Yes|&No") != 1)
                return;
            if (row == 1 && elementRows_.records() > 1 && elementRows_.get(2) == 0) {
                const CRLIMITS_Record doomed = CRL;
                CRL.LimitID = elementRows_.LIMITID;
                if (CRLIMITS.fetch(CRLIMITS.KeyLimitID) == 0) {
                    CRL.PREFIX = "";
                    CRLIMITS.put();
                }
                CRL = doomed;
                CRLIMITS.fetch(CRLIMITS.KeyLimitID);
            }
        }
        DesignerDirty = 1;
        if (request == 1 || request == 2)
            rebuildFieldQueue();
        GLOBALREQUEST = uint8_t(request);
        UpdateCRLimits();
        loadElements();
        compileElements();
        w.select(elements_, std::min(std::max<size_t>(row, 1), elementRows_.records()));
        w.display();
    }

    // ---- extended filter words ---------------------------------------------------------
    char keypadChar(int feq) const
    {
        for (auto& [b, c] : keypad_)
            if (b == feq)
                return c;
        return 0;
    }

    void trackCursor()
    {
        const crv::Control& c = window().ctl(filter_);
        if (c.selStart > 0) {
            FilterCursorStart = uint16_t(c.selStart);
            FilterCursorEnd = uint16_t(c.selEnd);
        }
    }

    void insertListWord(int list)
    {
        crv::Window& w = window();
        const size_t row = w.choice(list);
        if (row == 0)
            return;
        std::string word;
        if (list == fieldWords_ && FieldQueue.get(row) == 0)
            word = "{" + FieldQueue.FQNAME.str() + "}";
        else if (list == constantWords_ && ConstantQueue.get(row) == 0)
            word = constantWord(ConstantQueue.CQNAME.view());
        else if (list == functionWords_ && FunctionQueue.get(row) == 0)
            word = functionWord(FunctionQueue.FNQNAME.view());
        if (!word.empty())
            insertFilterWord(word);
    }

    void insertFilterWord(const std::string& word)
    {
        crv::Window& w = window();
        if (CRH.FILTERTYPE != 0)
            return;
        w.update(filter_);
        trackCursor();
        FilterWord = word;
        LOCALFILTER = insertWord(LOCALFILTER.view(), word, kFilterLimit);
        crv::Control& c = w.ctl(filter_);
        c.selStart = FilterCursorStart, c.selEnd = 0;
        w.display(filter_);
    }

    // ---- sort levels -------------------------------------------------------------------
    void rebuildSortAvailable()
    {
        SortAvailableQueue.free();
        for (size_t i = 1; i <= UsedQueue.records(); ++i) {
            const auto& heading = UsedQueue.entry(i).UQCOLUMNNAME;
            bool sorted = false;
            for (size_t j = 1; j <= SortQueue.records(); ++j)
                sorted = sorted || SortQueue.entry(j).SQFIELDNAME == heading;
            if (!sorted) {
                SortAvailableQueue.SAFIELDNAME = heading;
                SortAvailableQueue.add();
            }
        }
    }

    void subtotalsOnlyRule()
    {
        bool any = false;
        for (size_t i = 1; i <= SortQueue.records(); ++i)
            any = any || !SortQueue.entry(i).SQSUBTOTAL.blank();
        window().ctl(subtotalsOnly_).disable = !any;
        if (!any)
            CRH.SUBTOTALSONLY = 0;
        window().display(subtotalsOnly_);
    }

    void addSortLevel()
    {
        crv::Window& w = window();
        const size_t row = w.choice(sortAvailable_);
        if (row != 0 && SortAvailableQueue.get(row) == 0) {
            SortRow s{};
            s.SQFIELDNAME = SortAvailableQueue.SAFIELDNAME;
            s.SQSIGN = "+";
            s.SQSORT = uint8_t(SortQueue.records() + 1);
            static_cast<SortRow&>(SortQueue) = s;
            SortQueue.add();
            SortAvailableQueue.remove();
            DesignerDirty = 1;
            w.select(sorts_, SortQueue.records());
            w.select(sortAvailable_, std::min(row, SortAvailableQueue.records()));
        }
        subtotalsOnlyRule();
        w.display();
    }

    void removeSortLevel(size_t row)
    {
        if (row == 0 || SortQueue.get(row) != 0)
            return;
        SortAvailableQueue.SAFIELDNAME = SortQueue.SQFIELDNAME;
        SortAvailableQueue.add();
        SortQueue.get(row);
        SortQueue.remove();
        DesignerDirty = 1;
        for (size_t i = 1; i <= SortQueue.records(); ++i) {
            SortQueue.get(i);
            SortQueue.SQSORT = uint8_t(i);
            SortQueue.put();
        }
        crv::Window& w = window();
        w.select(sorts_, std::min(row, SortQueue.records()));
        w.display();
    }

    void removeAllSortLevels()
    {
        while (SortQueue.records())
            removeSortLevel(1);
    }

    void moveSortLevel(int button)
    {
        crv::Window& w = window();
        const size_t p = w.choice(sorts_);
        if (p == 0 || p > SortQueue.records()) {
            crv::message(SortQueue.records() ? "Highlight the sort level to move first."
                                             : "The view has no sort levels to move yet: add a sort level first.",
                         w.title, crv::Icon::Information);
            return;
        }
        DesignerDirty = 1;
        const int how = button == sortUp_ ? 0 : button == sortTop_ ? 1 : button == sortDown_ ? 2 : 3;
        w.select(sorts_, move(SortQueue, [](SortRow& r) -> uint8_t& { return r.SQSORT; }, p, how));
        w.display();
    }

    void toggleSortFlag(int button)
    {
        crv::Window& w = window();
        const size_t row = w.choice(sorts_);
        if (row == 0 || SortQueue.get(row) != 0)
            return;
        if (button == sign_) {
            SortQueue.SQSIGN = SortQueue.SQSIGN == "-" ? "+" : "-";
            DesignerDirty = 1;
        } else if (button == heading_) {
            SortQueue.SQHEADING = SortQueue.SQHEADING.blank() ? "H" : "";
        } else {
            SortQueue.SQSUBTOTAL = SortQueue.SQSUBTOTAL.blank() ? "S" : "";
        }
        SortQueue.put();
        if (button == subtotal_)
            subtotalsOnlyRule();
        w.display();
    }

    void tabShown()
    {
        crv::Window& w = window();
        const size_t tab = w.choice(sheet_);
        helpPage = std::string("html/WX_Lensgrid.htm#") +
                   (tab == 2   ? "lensgrid_filter_records"
                    : tab == 3 ? "lensgrid_sort_records"
                    : tab == 4 ? "lensgrid_print_setup_tab"
                               : "lensgrid_select_fields");
        showFilterKind();
        if (tab == 1) {
            w.select(used_, UsedQueue.records() ? 1 : 0);
            w.select(available_, AvailableQueue.records() ? 1 : 0);
        } else if (tab == 2) {
            rebuildFieldQueue();
            FilterCursorStart = uint16_t(LOCALFILTER.clip().size() + 1);
            FilterCursorEnd = 0;
            w.ctl(filter_).selStart = FilterCursorStart, w.ctl(filter_).selEnd = 0;
            w.select(fieldWords_, FieldQueue.records() ? 1 : 0);
        } else if (tab == 3) {
            rebuildSortAvailable();
            w.select(sortAvailable_, SortAvailableQueue.records() ? 1 : 0);
            w.select(sorts_, SortQueue.records() ? 1 : 0);
        }
        w.display();
    }

    // ---- OK ----------------------------------------------------------------------------
    void confirm()
    {
        crv::Window& w = window();
        w.update();
        if (LocalReportTitle.blank()) {
            crv::message("Please provide a View Title.", "Missing View Title", crv::Icon::Information);
            w.select(title_);
            return;
        }
        if (CRH.FILTERTYPE == 0) {
            const FilterProblem p = checkExtendedFilter(CRH.ReportType.view(), LOCALFILTER.view());
            if (!p.ok()) {
                crv::beep(crv::sound::Exclamation);
                crv::message(fmt::format("{}||Position {}: {}", p.what, p.position, p.word.empty() ? "(end)" : p.word),
                             "Illegal Expression", crv::Icon::Exclamation);
                w.select(sheet_, 2);
                showFilterKind();
                w.display();
                crv::Control& c = w.ctl(filter_);
                c.selStart = p.position;
                c.selEnd = p.word.empty() ? 0 : p.position + int(p.word.size()) - 1;
                w.select(filter_);
                return;
            }
        }
        CRH.Filter = LOCALFILTER;
        int texts = 0, numbers = 0;
        for (size_t i = 1; i <= UsedQueue.records(); ++i)
            (typeLetter(UsedQueue.entry(i).UQUSERPICTURE.view()) == 'S' ? texts : numbers)++;
        if (texts > 20 || numbers > 20) {
            crv::beep(crv::sound::Exclamation);
            crv::message(texts > 20 ? "You may not include more than 20 string fields in your view."
                                    : "You may not include more than 20 numeric fields in your view.",
                         "Too Many Fields", crv::Icon::Exclamation);
            return;
        }
        std::string slots(40, '0');
        for (size_t i = 1; i <= UsedQueue.records(); ++i) {
            UsedQueue.get(i);
            if (UsedQueue.UQPICTURE == "@s300") {
                UsedQueue.DATAQPOINTER = 42;
            } else {
                const bool text = typeLetter(UsedQueue.UQUSERPICTURE.view()) == 'S';
                const size_t from = text ? 0 : 20;
                size_t s = from;
                while (s < from + 20 && slots[s] != '0')
                    ++s;
                slots[s] = '1';
                UsedQueue.DATAQPOINTER = uint8_t(s + 1);
            }
            UsedQueue.put();
        }
        if (std::string(LOCALFILTER.clip()) != filterAtOpen_ || CRH.LOCKED != lockedAtOpen_ ||
            CRH.UserID.str() != ownerAtOpen_ || CRH.EarningsYear.toDouble() != yearAtOpen_)
            DesignerDirty = 1;
        ViewStructureChanged = DesignerDirty == 1 ? 1 : 2;
        LensgridDialogResponse = 1;
        DesignerConfirmed = 1;
        close();
    }

    void titleCaseMenu()
    {
        const char* const cases[] = {"DEF", "CAP", "UPR"};
        const char* const texts[] = {"small text", "Capitalized Text", "ALL CAPS"};
        std::string items;
        for (int i = 0; i < 3; ++i)
            items += std::string(i ? "|" : "") + (titleCase_ == cases[i] ? "\xE2\x80\xA2 " : "   ") + texts[i];
        const int pick = crv::popup(items);
        if (pick < 1 || titleCase_ == cases[pick - 1])
            return;
        titleCase_ = cases[pick - 1];
        window().ctl(title_).upper = titleCase_ == "UPR";
        crvmisc::GETCASE(titleCase_ + "CRH:ReportTitle");
    }

    std::string titleCase_;
    ViewSnapshot snapshot_;
    ColumnFitClass fit_{window()};
    crv::Queue<ElementRow> elementRows_;
    std::string filterAtOpen_, ownerAtOpen_;
    uint8_t lockedAtOpen_ = 0;
    double yearAtOpen_ = 0;
    std::vector<std::pair<int, char>> keypad_;
    int title_ = 0, owner_ = 0, sheet_ = 0, fieldsTab_ = 0, filterTab_ = 0, sortTab_ = 0, printTab_ = 0;
    int available_ = 0, used_ = 0, add_ = 0, addAll_ = 0, remove_ = 0, removeAll_ = 0;
    int up_ = 0, top_ = 0, down_ = 0, bottom_ = 0, addFormula_ = 0, addRunning_ = 0, attributes_ = 0;
    int filterKind_ = 0, standardRadio_ = 0, yearPrompt_ = 0, year_ = 0, changeLimits_ = 0;
    int simple_ = 0, elements_ = 0, elementInsert_ = 0, elementChange_ = 0, elementDelete_ = 0;
    int extended_ = 0, fieldWords_ = 0, constantWords_ = 0, functionWords_ = 0, constantText_ = 0,
        functionText_ = 0, clearFilter_ = 0, filter_ = 0;
    int sortAvailable_ = 0, sorts_ = 0, sortAdd_ = 0, sortRemove_ = 0, sortRemoveAll_ = 0, sign_ = 0,
        heading_ = 0, subtotal_ = 0, sortUp_ = 0, sortTop_ = 0, sortDown_ = 0, sortBottom_ = 0,
        subtotalsOnly_ = 0;
    int logo_ = 0, bars_ = 0, locked_ = 0, ok_ = 0, cancel_ = 0, paper_ = 0, orientation_ = 0;
};

} // namespace

void SelectReportFields()
{
    Designer d;
    d.run();
}

} // namespace crvm2::lensgrid
