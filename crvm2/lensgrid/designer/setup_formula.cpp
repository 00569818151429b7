// The formula of a calculated column, typed or put together from field, constant and function
// words and a keypad.
#include <fmt/format.h>

#include "crvm2/lensgrid/designer/designer.h"
#include "crvm2/lensgrid/designer/designer_data.h"
#include "crvm2/lensgrid/place.h"
#include "crvm2/lensgrid/engine/working_data.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using crv::ref;

namespace {

constexpr size_t kStoredFormula = 255; // what a saved column keeps of its formula

struct FormulaField {
    crv::Str<30> FMQNAME;
};
crv::QueueFields queueFields(FormulaField& r) { return {{"FMQNAME", ref(r.FMQNAME)}}; }

class FormulaWindow : public crv::WindowManager {
public:
    FormulaWindow() : WindowManager("SetupFormula", "Calculated Field Formula")
    {
        helpPage = "html/WX_Lensgrid.htm#lensgrid_calculated_field";
        declare();
    }

    void open() override
    {
        crv::Window& w = window();
        if (FormulaRequest != 'I')
            w.title = fmt::format("Calculated Field Formula ({})", UsedQueue.UQCOLUMNNAME.clip());
        WindowManager::open();
        LensgridDialogResponse = 0;
        position_ = UsedQueue.position();
        column_ = UsedQueue;
        fields_.free();
        for (size_t i = 1; i <= UsedQueue.records(); ++i)
            if (UsedQueue.entry(i).UQFIELDNAME != "Calculated Field") {
                fields_.FMQNAME = UsedQueue.entry(i).UQFIELDNAME;
                fields_.add();
            }
        for (size_t i = 1; i <= AvailableQueue.records(); ++i)
            if (AvailableQueue.entry(i).AVFIELDNAME != "Calculated Field") {
                fields_.FMQNAME = AvailableQueue.entry(i).AVFIELDNAME;
                fields_.add();
            }
        if (FormulaRequest == 'I')
            column_.UQFORMULA = "";
        FilterCursorStart = uint16_t(column_.UQFORMULA.clip().size() + 1);
        FilterCursorEnd = 0;
        fillFunctionQueue(false);
        fillConstantQueue();
        w.ctl(formula_).selStart = FilterCursorStart;
        w.select(formula_);
        w.display();
    }

    int kill() override
    {
        if (LensgridDialogResponse == 1) {
            if (UsedQueue.get(position_) == 0) {
                static_cast<UsedRow&>(UsedQueue) = column_;
                UsedQueue.put();
            }
        } else if (FormulaRequest == 'I' && UsedQueue.get(position_) == 0) {
            UsedQueue.remove();
        } else {
            UsedQueue.get(position_);
        }
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        const int f = w.field(), ev = w.event();
        if (f == formula_) {
            const crv::Control& c = w.ctl(formula_);
            if (c.selStart > 0)
                FilterCursorStart = uint16_t(c.selStart), FilterCursorEnd = uint16_t(c.selEnd);
        }
        if (ev == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2 &&
            (f == fieldList_ || f == constantList_ || f == functionList_)) {
            insertFrom(f);
            return crv::level::Notify;
        }
        if (ev == crv::event::Drop && f == dropZone_) {
            const std::string id = w.dropId();
            insertFrom(id == "FromList1" ? fieldList_ : id == "FromList6" ? functionList_ : id == "FromList7" ? constantList_ : 0);
            return crv::level::Notify;
        }
        if (ev == crv::event::NewSelection && (f == constantList_ || f == functionList_)) {
            w.ctl(constantText_).hide = f != constantList_;
            w.ctl(functionText_).hide = f != functionList_;
            if (f == constantList_)
                ConstantQueue.get(w.choice(f));
            else
                FunctionQueue.get(w.choice(f));
            w.display();
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        crv::Window& w = window();
        const int f = field();
        for (auto& [b, c] : keypad_)
            if (b == f) {
                insert(std::string(1, c));
                return crv::level::Notify;
            }
        if (f == ok_) {
            w.update();
            // A saved view keeps 255 characters of a formula; a longer one would come back cut.
            if (column_.UQFORMULA.clip().size() > kStoredFormula) {
                crv::message(fmt::format("The formula has {} characters; a view keeps {}.|Shorten it before you "
                                         "press OK.",
                                         column_.UQFORMULA.clip().size(), kStoredFormula),
                             "Formula Too Long", crv::Icon::Exclamation);
                w.select(formula_);
                return crv::level::Notify;
            }
            LensgridDialogResponse = 1;
            close();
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
        w.width = 400, w.height = 210;
        fieldList_ = w.list({ref(fields_.FMQNAME), "FMQNAME"}, "120L(2)~Field Name~@s30@", &fields_);
        w.ctl(fieldList_).label = "?LIST1";
        w.ctl(fieldList_).dragIds = {"FromList1"};
        lg::place(w, fieldList_, 6, 6, 124, 112);
        constantList_ = w.list({ref(ConstantQueue.CQNAME), "CQNAME"}, "143L(2)~Constants~@s20@", &ConstantQueue);
        w.ctl(constantList_).label = "?LIST7";
        w.ctl(constantList_).dragIds = {"FromList7"};
        lg::place(w, constantList_, 136, 6, 100, 112);
        functionList_ = w.list({ref(FunctionQueue.FNQNAME), "FNQNAME"}, "85L(2)|~Functions~@s20@", &FunctionQueue);
        w.ctl(functionList_).label = "?LIST6";
        w.ctl(functionList_).dragIds = {"FromList6"};
        lg::place(w, functionList_, 242, 6, 86, 112);
        static const struct {
            const char* text;
            const char* label;
            const char* tip;
            char c;
        } keys[] = {{"7", "?CALC7", "", '7'},       {"8", "?CALC8", "", '8'},        {"9", "?CALC9", "", '9'},
                    {"/", "?DIVIDE", "Divided by", '/'}, {"4", "?CALC4", "", '4'},   {"5", "?CALC5", "", '5'},
                    {"6", "?CALC6", "", '6'},       {"*", "?MULTIPLY", "Multiplied by", '*'}, {"1", "?CALC1", "", '1'},
                    {"2", "?CALC2", "", '2'},       {"3", "?CALC3", "", '3'},        {"-", "?MINUS", "Minus", '-'},
                    {"0", "?CALC0", "", '0'},       {",", "?COMMA", "Comma", ','},   {".", "?DECIMAL", "Decimal", '.'},
                    {"\"", "?QUOTE", "Quotes to signify string values", '"'}, {"+", "?PLUS", "Plus", '+'},
                    {"(", "?LEFTPAREN", "Left Parenthesis", '('}, {")", "?RIGHTPAREN", "Right Parenthesis", ')'}};
        for (size_t i = 0; i < std::size(keys); ++i) {
            const int b = w.button(keys[i].text);
            w.ctl(b).label = keys[i].label;
            w.ctl(b).tip = keys[i].tip;
            const int row = i < 16 ? int(i / 4) : 4, col = i < 16 ? int(i % 4) : int(i - 16);
            lg::place(w, b, 334 + col * 16, 6 + row * 16, 15, 14);
            keypad_.push_back({b, keys[i].c});
        }
        functionText_ = w.string({ref(FunctionQueue.FNQDESCRIPTION), "FNQDESCRIPTION"}, "@s50");
        w.ctl(functionText_).label = "?FNQDESCRIPTION";
        lg::place(w, functionText_, 6, 122, 322, 10);
        constantText_ = w.string({ref(ConstantQueue.CQDESCRIPTION), "CQDESCRIPTION"}, "@s50");
        w.ctl(constantText_).label = "?CQDESCRIPTION";
        w.ctl(constantText_).hide = true;
        lg::place(w, constantText_, 6, 122, 322, 10);
        const int p = w.prompt("Formula for Calculated Field:");
        w.ctl(p).label = "?PROMPT1";
        lg::place(w, p, 6, 136, 120, 10);
        dropZone_ = w.region();
        w.ctl(dropZone_).label = "?FORMULADROPZONE";
        w.ctl(dropZone_).dropIds = {"FromList1", "FromList6", "FromList7"};
        lg::place(w, dropZone_, 6, 146, 388, 40);
        formula_ = w.textBox({ref(column_.UQFORMULA), "UQFORMULA"});
        w.ctl(formula_).label = "?UQFORMULA";
        // The whole text, so that one grown past what a view keeps is refused, never cut.
        w.ctl(formula_).picture = "@s512";
        w.ctl(formula_).singleLine = false;
        w.ctl(formula_).dropIds = {"FromList1", "FromList6", "FromList7"};
        lg::place(w, formula_, 6, 146, 388, 40);
        remembered = {formula_};
        ok_ = w.button("&OK");
        w.ctl(ok_).isDefault = false;
        lg::place(w, ok_, 254, 192, 44, 14);
        cancel_ = w.button("&Cancel");
        w.ctl(cancel_).isCancel = true;
        lg::place(w, cancel_, 302, 192, 44, 14);
        helpButton = w.button("&Help");
        lg::place(w, helpButton, 350, 192, 44, 14);
    }

    void insertFrom(int list)
    {
        crv::Window& w = window();
        const size_t row = list ? w.choice(list) : 0;
        if (row == 0)
            return;
        if (list == fieldList_ && fields_.get(row) == 0)
            insert("{" + fields_.FMQNAME.str() + "}");
        else if (list == constantList_ && ConstantQueue.get(row) == 0)
            insert(constantWord(ConstantQueue.CQNAME.view()));
        else if (list == functionList_ && FunctionQueue.get(row) == 0)
            insert(functionWord(FunctionQueue.FNQNAME.view()));
    }

    void insert(const std::string& word)
    {
        crv::Window& w = window();
        w.update(formula_);
        if (const crv::Control& c = w.ctl(formula_); c.selStart > 0)
            FilterCursorStart = uint16_t(c.selStart), FilterCursorEnd = uint16_t(c.selEnd);
        FilterWord = word;
        column_.UQFORMULA = insertWord(column_.UQFORMULA.view(), word, 512);
        w.ctl(formula_).selStart = FilterCursorStart, w.ctl(formula_).selEnd = 0;
        w.display(formula_);
    }

    UsedRow column_{};
    size_t position_ = 0;
    crv::Queue<FormulaField> fields_;
    std::vector<std::pair<int, char>> keypad_;
    int fieldList_ = 0, constantList_ = 0, functionList_ = 0, functionText_ = 0, constantText_ = 0;
    int dropZone_ = 0, formula_ = 0, ok_ = 0, cancel_ = 0;
};

} // namespace

void SetupFormula()
{
    FormulaWindow f;
    f.run();
}

} // namespace crvm2::lensgrid
