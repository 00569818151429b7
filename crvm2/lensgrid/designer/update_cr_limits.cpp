// The form of one simple-filter element: field, operator and value, with the pick lists of the
// ledgers' key fields and the element's list of values.
#include <fmt/format.h>
#include <strings.h>

#include <optional>

#include "crvdata/APVENDOR.h"
#include "crvdata/ARCUST.h"
#include "crvdata/CRHEADER.h"
#include "crvdata/CRLIMITS.h"
#include "crvdata/EQCODE.h"
#include "crvdata/EQHEADER.h"
#include "crvdata/GLMASTER.h"
#include "crvdata/INMASTER.h"
#include "crvdata/JCCODE.h"
#include "crvdata/JCHEADER.h"
#include "crvdata/LIMLIST.h"
#include "crvdata/PREMP.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "crvm2/lensgrid/engine/limits_compiler.h"
#include "crvm2/lensgrid/place.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/window/form_manager.h"
#include "platform/runtime/data/errors.h"
#include "platform/runtime/data/transaction.h"
#include "platform/runtime/values/picture.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvap/crvap.h"
#include "platform/siblings/crvar/crvar.h"
#include "platform/siblings/crveq/crveq.h"
#include "platform/siblings/crvgl/crvgl.h"
#include "platform/siblings/crvin/crvin.h"
#include "platform/siblings/crvjc/crvjc.h"
#include "platform/siblings/crvmisc/limit_lists.h"
#include "platform/siblings/crvpr/crvpr.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::ref;

namespace {

// A key field's pick list: the procedure and what it leaves as the value.
struct PickList {
    void (*browse)();
    crv::data::File* file;
    std::function<std::string()> text; // for a text field
    std::function<uint32_t()> number;  // for a whole-number field
};

std::optional<PickList> pickListOf(std::string_view caption)
{
    caption = crv::clipView(caption);
    if (caption == "Job ID" || caption == "Job Number")
        return PickList{crvjc::BROWSEJCHEADER, &JCHEADER, [] { return JCH.JobID.str(); }, {}};
    if (caption == "Cost Code")
        return PickList{crvjc::BROWSEJCCODE, &JCCODE, [] { return JCD.CostCode.str(); }, {}};
    if (caption == "Equipment ID")
        return PickList{crveq::BROWSEEQHEADER, &EQHEADER, [] { return EQH.EquipmentID.str(); }, {}};
    if (caption == "Cost Category")
        return PickList{crveq::BROWSEEQCODE, &EQCODE, [] { return EQD.CategoryID.str(); }, {}};
    if (caption == "Account")
        return PickList{crvgl::BROWSEGLMASTER, &GLMASTER, [] { return GLM.AccountNumber.str(); }, {}};
    if (caption == "Item ID")
        return PickList{crvin::BROWSEINMASTER, &INMASTER, [] { return INM.ItemID.str(); }, {}};
    if (caption == "Vendor ID")
        return PickList{crvap::BROWSEAPVENDOR, &APVENDOR, {}, [] { return uint32_t(APV.VendorID); }};
    if (caption == "Employee ID")
        return PickList{crvpr::BROWSEPREMP, &PREMP, {}, [] { return uint32_t(PRE.EmployeeID); }};
    if (caption == "Customer ID")
        return PickList{crvar::BROWSEARCUST, &ARCUST, {}, [] { return uint32_t(ARC.CustomerID); }};
    return std::nullopt;
}

bool textKeyField(std::string_view caption)
{
    caption = crv::clipView(caption);
    for (const char* k : {"Job ID", "Job Number", "Equipment ID", "Account", "Item ID", "Cost Code", "Cost Category"})
        if (caption == k)
            return true;
    return false;
}

bool numberKeyField(std::string_view caption)
{
    caption = crv::clipView(caption);
    return caption == "Vendor ID" || caption == "Employee ID" || caption == "Customer ID";
}

std::string listTypeOf(std::string_view caption)
{
    static const char* const types[][2] = {
        {"Job ID", "JobID"},         {"Job Number", "JobID"},       {"Cost Code", "CostCode"},
        {"Equipment ID", "EquipmentID"}, {"Cost Category", "CostCategory"}, {"Account", "GLAccount"},
        {"GL Account", "GLAccount"}, {"Item ID", "ItemID"},         {"Vendor ID", "VendorID"},
        {"Employee ID", "EmployeeID"}, {"Customer ID", "CustomerID"}, {"Location", "LocationID"},
        {"Location ID", "LocationID"}, {"Contact ID", "ContactID"},  {"Contact", "ContactID"},
        {"Group ID", "GroupID"},     {"Union ID", "UnionID"},
    };
    caption = crv::clipView(caption);
    for (auto& t : types)
        if (caption == t[0])
            return t[1];
    return {};
}

// The element's list members go with it.
int removeMembers(uint32_t limitId)
{
    LIMLIST.clear();
    LL.LimitFile = "CRLimits";
    LL.LimitID = int32_t(limitId);
    LIMLIST.set(LIMLIST.KeyLimit, LIMLIST.KeyLimit);
    int e = 0;
    while ((e = LIMLIST.next()) == 0 && LL.LimitFile == "CRLimits" && LL.LimitID == int32_t(limitId))
        if (int r = LIMLIST.remove())
            return r;
    return e == crv::data::NoRecordErr ? 0 : e;
}

class ElementForm : public crv::FormManager {
public:
    ElementForm() : FormManager("UpdateCRLimits", "Form CRLimits", *moduleFile("CRLIMITS"))
    {
        insertTitle = "Adding a Filter Element";
        changeTitle = "Changing a Filter Element";
        cancelAsks = false;
        for (const char* f : {"LIMLIST", "APVENDOR", "GLMASTER", "JCHEADER", "EQHEADER", "INMASTER", "ARCUST", "PREMP"})
            if (crv::FileManager* m = moduleFile(f))
                addFile(*m);
        declare();
    }

    int primeUpdate() override
    {
        if (request == crvdata::Request::Delete) {
            // The designer has asked already; the element and its list go together.
            response = crvdata::Response::Cancelled;
            const bool tx = crv::data::logout(5, CRLIMITS, LIMLIST) == 0;
            int e = removeMembers(CRL.LimitID);
            if (e == 0)
                e = CRLIMITS.remove();
            const std::string why = e ? crv::data::error() : std::string();
            if (tx && (e ? crv::data::rollback() : crv::data::commit()) != 0 && !e)
                e = 1;
            if (e)
                crv::message(why + " Deleting CRLimits", "Confirm Delete", crv::Icon::Exclamation);
            else
                response = crvdata::Response::Completed;
            return crv::level::Fatal;
        }
        if (request == crvdata::Request::Insert) {
            // New elements go after the view's others; read before the new record is reserved.
            uint8_t last = 0;
            CRLIMITS.clear();
            CRL.ReportID = reportId_;
            CRLIMITS.set(CRLIMITS.KeyReportID, CRLIMITS.KeyReportID);
            while (CRLIMITS.next() == 0 && CRL.ReportID == reportId_)
                last = std::max(last, CRL.Order);
            if (last == 255) {
                crv::message("A view can have no more filter elements.", "Adding a Filter Element", crv::Icon::Exclamation);
                response = crvdata::Response::Cancelled;
                return crv::level::Fatal;
            }
            nextOrder_ = uint8_t(last + 1);
        }
        return FormManager::primeUpdate();
    }

    void primeFields() override
    {
        CRL.ReportID = reportId_;
        CRL.PREFIX = "AND";
        CRL.Order = nextOrder_;
    }

    void open() override
    {
        constant_ = CRL.CONSTANT.blank() ? 0 : 1;
        wholeValue1_ = CRL.NUMERICVALUE1, wholeValue2_ = CRL.NUMERICVALUE2;
        dateValue1_ = int32_t(CRL.NUMERICVALUE1), dateValue2_ = int32_t(CRL.NUMERICVALUE2);
        window().ctl(prefix_).hide = FirstFilterElement != 0;
        FormManager::open();
        elementControls();
        if (viewOnly())
            for (int b : {pick1_, pick2_, calendar1_, calendar2_, editList_})
                window().ctl(b).disable = true;
        window().display();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        // Enter in a range's start goes on to its end: half a range matches nothing.
        if (w.keyCode() == crv::key::Enter && !acceptingAll() && rangeEnd(f) && w.visible(rangeEnd(f))) {
            if (f == text1_)
                jobByName(f);
            w.select(rangeEnd(f));
            return crv::level::Notify;
        }
        if (f == field_ && !acceptingAll()) {
            if (FieldQueue.get(w.choice(field_)) == 0)
                CRL.FieldPicture = std::string(FieldQueue.FQPICTURE.clip().substr(0, 10));
            elementControls();
        } else if ((f == operator_ || f == constantBox_) && !acceptingAll()) {
            elementControls();
        } else if ((f == text1_ || f == text2_) && !acceptingAll()) {
            jobByName(f);
        } else if (f == pick1_ || f == pick2_) {
            pick(f == pick1_);
            return crv::level::Notify;
        } else if (f == calendar1_ || f == calendar2_) {
            int32_t& v = f == calendar1_ ? dateValue1_ : dateValue2_;
            w.update();
            if (crv::Date d = crv::calendar(crv::Date(v), "Select a Date"); d.days != 0)
                v = d.days;
            w.display();
            return crv::level::Notify;
        } else if (f == editList_) {
            editList();
            return crv::level::Notify;
        } else if (f == okButton && !acceptingAll() && !viewOnly()) {
            w.update();
            takeNumbers();
            if (const int end = incompleteRange()) {
                crv::message("A range needs its end: the To value cannot be blank, nor a number or date before the From value.",
                             "Incomplete Range", crv::Icon::Exclamation);
                return refuse(end);
            }
            buildDisplay();
            // An element left as it was is not written again.
            if (request == crvdata::Request::Change && !changed()) {
                response = crvdata::Response::Completed;
                close();
                return crv::level::Notify;
            }
        }
        return FormManager::takeAccepted();
    }

    uint32_t reportId_ = CRH.ReportID;
    uint8_t nextOrder_ = 1;

private:
    void declare()
    {
        crv::Window& w = window();
        w.width = 300, w.height = 124;
        prefix_ = w.dropList({ref(CRL.PREFIX), "CRL:PREFIX"}, "AND|OR");
        w.ctl(prefix_).label = "?CRL:PREFIX";
        lg::place(w, prefix_, 6, 6, 38, 12);
        lg::place(w, w.prompt("Field Name"), 50, 8, 44, 10);
        field_ = w.dropList({ref(CRL.FieldName), "CRL:FieldName"}, "");
        w.ctl(field_).from = &FieldQueue;
        lg::place(w, field_, 96, 6, 150, 12);
        lg::place(w, w.prompt("Operator"), 50, 26, 44, 10);
        operator_ = w.dropList({ref(CRL.OPERATOR), "CRL:OPERATOR"}, "");
        w.ctl(operator_).from = &OperatorQueue;
        lg::place(w, operator_, 96, 24, 150, 12);
        constantBox_ = w.check("Constant", {ref(constant_), "?Constant"});
        lg::place(w, constantBox_, 96, 42, 60, 10);
        valuePrompt_ = w.prompt("Value");
        lg::place(w, valuePrompt_, 50, 60, 44, 10);
        fromPrompt_ = w.prompt("From");
        lg::place(w, fromPrompt_, 50, 60, 44, 10);
        toPrompt_ = w.prompt("To");
        lg::place(w, toPrompt_, 50, 78, 44, 10);
        constants_ = w.dropList({ref(CRL.CONSTANT), "CRL:CONSTANT"}, "");
        w.ctl(constants_).setFormat("50L(2)|~Name~@s20@120L(2)|~Description~@s50@");
        w.ctl(constants_).from = &ConstantQueue;
        lg::place(w, constants_, 96, 58, 150, 12);
        editList_ = w.button("Edit List of Values");
        lg::place(w, editList_, 96, 58, 90, 14);
        text1_ = entry({ref(CRL.StringValue1), "CRL:StringValue1"}, "@s30", 58, "?Text1");
        text2_ = entry({ref(CRL.StringValue2), "CRL:StringValue2"}, "@s30", 76, "?Text2");
        remembered = {text1_, text2_};
        whole1_ = entry({ref(wholeValue1_), "CRL:NUMERICVALUE1"}, "@n_13b", 58, "?Whole1");
        whole2_ = entry({ref(wholeValue2_), "CRL:NUMERICVALUE2"}, "@n_13b", 76, "?Whole2");
        date1_ = entry({ref(dateValue1_), "CRL:NUMERICVALUE1"}, "@d1b", 58, "?Date1");
        date2_ = entry({ref(dateValue2_), "CRL:NUMERICVALUE2"}, "@d1b", 76, "?Date2");
        real1_ = entry({ref(CRL.REAL1), "CRL:REAL1"}, "@n21.2b", 58, "?Real1");
        real2_ = entry({ref(CRL.REAL2), "CRL:REAL2"}, "@n21.2b", 76, "?Real2");
        pick1_ = small("?Pick1", 58);
        pick2_ = small("?Pick2", 76);
        calendar1_ = small("?Calendar1", 58);
        calendar2_ = small("?Calendar2", 76);
        // The value controls share one place; the element's kind shows its own once it is read.
        for (int f : {valuePrompt_, fromPrompt_, toPrompt_, constants_, editList_, text1_, text2_, whole1_, whole2_,
                      date1_, date2_, real1_, real2_, pick1_, pick2_, calendar1_, calendar2_})
            w.ctl(f).hide = true;
        okCancel();
        lg::place(w, okButton, 150, 104, 44, 14);
        lg::place(w, cancelButton, 198, 104, 44, 14);
        helpButton = w.button("&Help");
        lg::place(w, helpButton, 246, 104, 44, 14);
    }
    int entry(crv::Use use, const char* picture, int y, const char* label)
    {
        crv::Window& w = window();
        const int e = w.entry(std::move(use), picture);
        w.ctl(e).label = label;
        lg::place(w, e, 96, y, 120, 12);
        return e;
    }
    int small(const char* label, int y)
    {
        crv::Window& w = window();
        const int b = w.button("...");
        w.ctl(b).label = label;
        lg::place(w, b, 220, y, 16, 12);
        return b;
    }

    // The shown entries of the element's kind give the stored numbers; the hidden ones keep
    // whatever they showed at open and must not win.
    void takeNumbers()
    {
        if (kind() == 'D')
            CRL.NUMERICVALUE1 = uint32_t(std::max(dateValue1_, 0)), CRL.NUMERICVALUE2 = uint32_t(std::max(dateValue2_, 0));
        else if (kind() == 'N' && !decimal())
            CRL.NUMERICVALUE1 = wholeValue1_, CRL.NUMERICVALUE2 = wholeValue2_;
    }

    // The entry that ends the range begun in feq, or 0.
    int rangeEnd(int feq) const
    {
        if (CRL.OPERATOR.clip() != "is within this range:")
            return 0;
        return feq == text1_ ? text2_ : feq == whole1_ ? whole2_ : feq == date1_ ? date2_ : feq == real1_ ? real2_ : 0;
    }
    // The shown end of a range that is blank or before its start, or 0 when the range is whole.
    int incompleteRange()
    {
        crv::Window& w = window();
        for (int start : {text1_, whole1_, date1_, real1_}) {
            const int end = rangeEnd(start);
            if (!end || !w.visible(end))
                continue;
            if (start == text1_) {
                if (CRL.StringValue2.clip().empty())
                    return end;
            } else if (start == real1_) {
                if (CRL.REAL2 < CRL.REAL1)
                    return end;
            } else if (CRL.NUMERICVALUE2 == 0 || CRL.NUMERICVALUE2 < CRL.NUMERICVALUE1) {
                return end;
            }
        }
        return 0;
    }

    char kind() const { return elementKind(CRL.FieldPicture.view()); }
    bool decimal() const { return kind() == 'N' && decimalPicture(CRL.FieldPicture.view()); }

    void elementControls()
    {
        crv::Window& w = window();
        for (int f : {valuePrompt_, fromPrompt_, toPrompt_, constants_, editList_, text1_, text2_, whole1_, whole2_,
                      date1_, date2_, real1_, real2_, pick1_, pick2_, calendar1_, calendar2_, constantBox_})
            w.ctl(f).hide = true;
        const bool upper = textKeyField(CRL.FieldName.view());
        w.ctl(text1_).upper = w.ctl(text2_).upper = upper;
        const std::string op(CRL.OPERATOR.clip());
        const char k = kind();
        const bool dec = decimal();
        const std::string picture(CRL.FieldPicture.clip());
        w.ctl(real1_).picture = w.ctl(real2_).picture = picture.empty() || !dec ? "@n21.2b" : picture;
        auto show = [&](int f) { w.ctl(f).hide = false; };
        auto values = [&](bool two) {
            if (k == 'S') {
                show(text1_);
                if (upper)
                    show(pick1_);
                if (two) {
                    show(text2_);
                    if (upper)
                        show(pick2_);
                }
            } else if (k == 'N' && dec) {
                show(real1_);
                if (two)
                    show(real2_);
            } else if (k == 'N') {
                show(whole1_);
                if (numberKeyField(CRL.FieldName.view()))
                    show(pick1_);
                if (two) {
                    show(whole2_);
                    if (numberKeyField(CRL.FieldName.view()))
                        show(pick2_);
                }
            } else if (k == 'D') {
                show(date1_);
                show(calendar1_);
                if (two) {
                    show(date2_);
                    show(calendar2_);
                }
            }
        };
        if (op == "is within this range:") {
            show(fromPrompt_);
            show(toPrompt_);
            values(true);
        } else if (op == "contains" || op == "begins with") {
            show(valuePrompt_);
            values(false);
        } else if (op == "is in this list:") {
            show(editList_);
        } else if (!op.empty()) {
            show(valuePrompt_);
            show(constantBox_);
            if (constant_)
                show(constants_);
            else
                values(false);
        }
        w.display();
    }

    void pick(bool first)
    {
        crv::Window& w = window();
        w.update();
        const std::optional<PickList> p = pickListOf(CRL.FieldName.view());
        if (!p)
            return;
        const int32_t limit = GLOBALREPORTLIMIT;
        GLOBALREPORTLIMIT = 1492;
        GLOBALREQUEST = 4;
        p->browse();
        GLOBALREPORTLIMIT = limit;
        if (GLOBALRESPONSE == 1) {
            if (p->text)
                (first ? CRL.StringValue1 : CRL.StringValue2) = p->text();
            else
                (first ? wholeValue1_ : wholeValue2_) = p->number();
        }
        w.display();
    }

    // A job typed by its name: one match is taken, several are offered to choose from.
    void jobByName(int feq)
    {
        crv::Window& w = window();
        const std::string caption(CRL.FieldName.clip());
        if (caption != "Job ID" && caption != "Job Number")
            return;
        auto& value = feq == text1_ ? CRL.StringValue1 : CRL.StringValue2;
        const std::string typed(value.clip());
        if (typed.empty())
            return;
        JCHEADER.clear();
        JCH.JobID = typed.substr(0, 10);
        if (JCHEADER.fetch(JCHEADER.KeyJobID) == 0)
            return;
        RXQUEUE.clear();
        JCHEADER.clear();
        JCH.JobName = typed.substr(0, 1);
        JCHEADER.set(JCHEADER.KeyJobName, JCHEADER.KeyJobName);
        const int first = std::toupper(static_cast<unsigned char>(typed[0]));
        while (JCHEADER.next() == 0) {
            const std::string name(JCH.JobName.clip());
            if (!name.empty() && std::toupper(static_cast<unsigned char>(name[0])) > first)
                break;
            if (name.size() >= typed.size() && strncasecmp(name.c_str(), typed.c_str(), typed.size()) == 0 &&
                JCH.Active != 0 && JCH.Closed != 1)
                RXQUEUE.add(JCH.JobID.str() + " - " + name);
        }
        if (RXQUEUE.empty())
            return;
        if (RXQUEUE.size() == 1) {
            RXQUEUE.get(0);
        } else {
            const crv::Control& c = w.ctl(feq);
            GLO_INCREMENT = (w.x + c.x + 5) + (w.y + c.y + 30) / 1000.0;
            crvmisc::SELECTJOBBYNAME();
        }
        // The id is the line up to its " - ", whatever its width against the job number digits.
        const std::string_view line = RXQUEUE.line.clip();
        value = std::string(crv::clipView(line.substr(0, line.find(" - "))));
        w.display(feq);
        if (value.blank())
            w.select(feq);
    }

    void editList()
    {
        window().update();
        const std::string type = listTypeOf(CRL.FieldName.view());
        if (type.empty()) {
            crv::message("The system cannot produce a pick list for|the " + CRL.FieldName.str() + " field.",
                         "No Pick List Available", crv::Icon::Information);
            return;
        }
        const std::string kept(REPORTFILTER.view().substr(0, 50));
        const crv::Str<10> job = JOBFIELD;
        JOBFIELD = "CRLimits";
        REPORTFILTER = type;
        crvmisc::UPDATELIMLIST();
        REPORTFILTER = kept;
        JOBFIELD = job;
        window().display();
    }

    std::string formatted(uint32_t v) const
    {
        return std::string(crv::trimView(crv::format(crv::Value(v), CRL.FieldPicture.clip())));
    }
    std::string formattedReal(double v) const
    {
        return std::string(crv::trimView(crv::format(crv::Value(v), CRL.FieldPicture.clip())));
    }

    void buildDisplay()
    {
        if (FirstFilterElement == 1)
            CRL.PREFIX = "";
        const std::string op(CRL.OPERATOR.clip());
        const char k = kind();
        auto first = [&]() -> std::optional<std::string> {
            if (k == 'S')
                return CRL.StringValue1.str();
            if (k == 'N' && decimal())
                return formattedReal(CRL.REAL1);
            if (k == 'N' || k == 'D')
                return formatted(CRL.NUMERICVALUE1);
            return std::nullopt;
        };
        if (op == "is within this range:") {
            CRL.CONSTANT = "";
            constant_ = 0;
            std::optional<std::string> a = first(), b;
            if (k == 'S')
                b = CRL.StringValue2.str();
            else if (k == 'N' && decimal())
                b = formattedReal(CRL.REAL2);
            else if (k == 'N' || k == 'D')
                b = formatted(CRL.NUMERICVALUE2);
            if (a && b)
                CRL.DISPLAY = "From " + *a + " to " + *b;
        } else if (op == "is in this list:") {
            CRL.CONSTANT = "";
            constant_ = 0;
            CRL.DISPLAY = "User-Defined List";
        } else if (!op.empty()) {
            const bool canConstant = op != "contains" && op != "begins with";
            if (constant_ && canConstant) {
                CRL.DISPLAY = CRL.CONSTANT;
            } else {
                CRL.CONSTANT = "";
                if (std::optional<std::string> a = first())
                    CRL.DISPLAY = *a;
            }
        }
    }

    uint8_t constant_ = 0;
    // The date entries show the same stored numbers as the whole-number entries; each kind has
    // its own variable so that taking the screen in never mixes the two.
    uint32_t wholeValue1_ = 0, wholeValue2_ = 0;
    int32_t dateValue1_ = 0, dateValue2_ = 0;
    int prefix_ = 0, field_ = 0, operator_ = 0, constantBox_ = 0, valuePrompt_ = 0, fromPrompt_ = 0, toPrompt_ = 0;
    int constants_ = 0, editList_ = 0, text1_ = 0, text2_ = 0, whole1_ = 0, whole2_ = 0, date1_ = 0, date2_ = 0;
    int real1_ = 0, real2_ = 0, pick1_ = 0, pick2_ = 0, calendar1_ = 0, calendar2_ = 0;
};

} // namespace

void UpdateCRLimits()
{
    ElementForm f;
    f.run();
}

} // namespace crvm2::lensgrid
