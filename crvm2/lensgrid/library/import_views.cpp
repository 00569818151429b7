#include <algorithm>

#include "crvdata/CRHEADER.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/lensgrid/library/library.h"
#include "crvm2/lensgrid/library/report_types.h"
#include "crvm2/lensgrid/library/source_views.h"
#include "crvm2/lensgrid/library/view_records.h"
#include "crvm2/lensgrid/place.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/runtime/queue/queue.h"
#include "platform/framework/window/window_manager.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"

namespace crvm2::lensgrid {

using namespace crvdata;
using crv::ref;

namespace {

constexpr int32_t kDarkGreen = 32768, kBrightGreen = 65280;
enum RowKind : uint8_t { ModuleRow = 1, TypeRow = 2, ViewRow = 3 };

struct ViewListRow {
    crv::Str<60> NAME;
    int32_t NORMALFG = -1, NORMALBG = -1, SELECTEDFG = -1, SELECTEDBG = -1;
    uint8_t TYPE = 0;
    uint32_t REPORTID = 0;       // a view row's view
    crv::Str<30> REPORTTYPE;     // a view row's report type
};
crv::QueueFields queueFields(ViewListRow& r)
{
    return {{"NAME", ref(r.NAME)},           {"NORMALFG", ref(r.NORMALFG)},     {"NORMALBG", ref(r.NORMALBG)},
            {"SELECTEDFG", ref(r.SELECTEDFG)}, {"SELECTEDBG", ref(r.SELECTEDBG)}, {"TYPE", ref(r.TYPE)},
            {"REPORTID", ref(r.REPORTID)},   {"REPORTTYPE", ref(r.REPORTTYPE)}};
}

using lg::place;

// Module rows, each report type's row followed by its views, in the layout's order.
void fillList(crv::Queue<ViewListRow>& q, const std::vector<ModuleReportTypes>& layout,
              const std::vector<CRHEADER_Record>& headers)
{
    q.free();
    auto add = [&](const std::string& text, RowKind kind, const CRHEADER_Record* h) {
        ViewListRow& r = q;
        r = ViewListRow{};
        r.NAME = text;
        r.TYPE = kind;
        if (h) {
            r.NORMALFG = kDarkGreen;
            r.SELECTEDFG = kBrightGreen;
            r.REPORTID = h->ReportID;
            r.REPORTTYPE = h->ReportType;
        }
        q.add();
    };
    for (const ModuleReportTypes& m : layout) {
        add(m.module, ModuleRow, nullptr);
        for (const char* type : m.types) {
            add(std::string(5, ' ') + type, TypeRow, nullptr);
            for (const CRHEADER_Record& h : headers)
                if (h.ReportType == type)
                    add(std::string(10, ' ') + h.ReportTitle.str(), ViewRow, &h);
        }
    }
}

class ImportWindow : public crv::WindowManager {
public:
    ImportWindow() : WindowManager("ImportViews", "Import Views")
    {
        crv::Window& w = window();
        w.icon = "Lensgrid.ico";
        w.width = 512, w.height = 238; // lists wide enough for a 40-character title two levels down
        list1_ = w.list({ref(current_.NAME), "CQNAME1"}, "200L(2)*~Current Views~@s50@", &current_);
        w.ctl(list1_).label = "?LIST1";
        w.ctl(list1_).dropIds = {"FromList2"};
        place(w, list1_, 4, 4, 230, 200);
        source_ = w.button("Select Source...");
        w.ctl(source_).label = "?SOURCE";
        place(w, source_, 276, 208, 70, 14);
        panel_ = w.add(crv::CtlType::Panel);
        w.ctl(panel_).label = "?PANEL1";
        place(w, panel_, 4, 208, 230, 14);
        progress_ = w.progress();
        w.ctl(progress_).label = "?PERCENTCOMPLETE";
        w.ctl(progress_).use = {ref(PERCENTCOMPLETE), "PERCENTCOMPLETE"};
        w.ctl(progress_).hide = true;
        place(w, progress_, 4, 210, 230, 10);
        list2_ = w.list({ref(available_.NAME), "IQNAME"}, "200L(2)*~Available Views~@s50@", &available_);
        w.ctl(list2_).label = "?LIST2";
        w.ctl(list2_).dragIds = {"FromList2"};
        place(w, list2_, 276, 4, 230, 200);
        addAll_ = w.button("<<");
        w.ctl(addAll_).label = "?ADDALL";
        w.ctl(addAll_).icon = "Ldarrow.ico";
        w.ctl(addAll_).tip = "Import All Views";
        place(w, addAll_, 240, 84, 30, 16);
        add_ = w.button("<");
        w.ctl(add_).label = "?ADD";
        w.ctl(add_).icon = "Larrow.ico";
        w.ctl(add_).tip = "Import Highlighted View";
        place(w, add_, 240, 106, 30, 16);
        close_ = w.button("&Close");
        w.ctl(close_).label = "?CLOSE";
        w.ctl(close_).isCancel = true;
        place(w, close_, 410, 222, 46, 14);
        help_ = w.button("&Help");
        w.ctl(help_).label = "?HELP";
        place(w, help_, 460, 222, 46, 14);
        prompt_ = w.string("Existing Views Displayed in Green");
        w.ctl(prompt_).label = "?PROMPT1";
        place(w, prompt_, 8, 211, 224, 10);
        helpButton = help_;
        helpPage = "html/WX_Lensgrid.htm#lensgrid_import_views";
        addFile(*moduleFile("CRDETAIL"));
        addFile(*moduleFile("CRHEADER"));
    }

    void open() override
    {
        WindowManager::open();
        loadCurrentViewList();
        window().display();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        if (w.field() == list2_ && w.event() == crv::event::Accepted && w.keyCode() == crv::key::MouseLeft2) {
            importHighlighted();
            return crv::level::Notify;
        }
        if (w.field() == list1_ && w.event() == crv::event::Drop && w.dropId() == "FromList2") {
            importHighlighted();
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == source_)
            selectSource();
        else if (f == addAll_) {
            if (crv::message("Do you wish to import ALL Views ?", "Import All?", crv::Icon::Question, "&Yes|&No") == 1) {
                importAll_ = true;
                importSelectedViews();
            }
        } else if (f == add_)
            importHighlighted();
        else if (f == close_)
            close();
        else
            return WindowManager::takeAccepted();
        return crv::level::Notify;
    }

private:
    void loadCurrentViewList()
    {
        std::vector<CRHEADER_Record> headers;
        CRHEADER.set();
        while (CRHEADER.next() == 0)
            headers.push_back(CRH);
        fillList(current_, importLayout(true), headers);
    }

    void selectSource()
    {
        std::string folder = SourceFolder.str();
        if (crv::fileDialog("Select a Directory", folder, "", crv::FileMode::Folder))
            SourceFolder = folder;
        while (SourceFolder.clip().size() > 1 && (SourceFolder.clip().back() == '/' || SourceFolder.clip().back() == '\\'))
            SourceFolder = std::string(SourceFolder.clip().substr(0, SourceFolder.clip().size() - 1));
        if (std::string why = source.open(SourceFolder.str()); !why.empty()) {
            crv::beep(crv::sound::Exclamation);
            crv::message(why, "No Views Exist", crv::Icon::Exclamation);
            available_.free();
            window().display();
            return;
        }
        fillList(available_, importLayout(false), source.headers());
        window().display();
    }

    void importHighlighted()
    {
        importAll_ = false;
        const size_t row = window().choice(list2_);
        if (row == 0 || available_.get(row) != 0)
            return;
        if (available_.TYPE != ViewRow &&
            crv::message("Do you wish to import all Views in the " + std::string(crv::trimView(available_.NAME.view())) +
                             " Category?",
                         "Import All?", crv::Icon::Question, "&Yes|&No") != 1)
            return;
        importSelectedViews();
    }

    // The current view of the same title and report type, 0 when there is none.
    uint32_t existingView(const ViewListRow& r)
    {
        CRHEADER.set();
        while (CRHEADER.next() == 0)
            if (CRH.ReportType == r.REPORTTYPE && CRH.ReportTitle == crv::trimView(r.NAME.view()))
                return CRH.ReportID;
        return 0;
    }

    void showProgress(bool on)
    {
        crv::Window& w = window();
        w.ctl(panel_).hide = on;
        w.ctl(prompt_).hide = on;
        w.ctl(progress_).hide = !on;
        w.display();
    }

    void importSelectedViews()
    {
        crv::Window& w = window();
        const size_t highlighted = w.choice(list2_);
        size_t first = 1, last = available_.records();
        std::string category;
        if (!importAll_) {
            if (highlighted == 0)
                return;
            const ViewListRow& h = available_.entry(highlighted);
            category = std::string(crv::trimView(h.NAME.view()));
            first = last = highlighted;
            if (h.TYPE != ViewRow) // the rows up to the next row of the same kind, or a wider one
                while (last < available_.records() && available_.entry(last + 1).TYPE > h.TYPE)
                    ++last;
        }
        w.cursor = "Wait";
        if (importAll_) {
            PERCENTCOMPLETE = 0;
            showProgress(true);
        }
        struct Chosen {
            ViewDefinition view;
            uint32_t replaces = 0;
        };
        std::vector<Chosen> chosen;
        std::vector<std::string> limitsLeft; // views whose standard limits record was not there
        bool anyView = false;
        for (size_t r = first; r <= last; ++r) {
            if (importAll_) {
                PERCENTCOMPLETE += 50.0 / double(available_.records());
                w.display(progress_);
            }
            const ViewListRow row = available_.entry(r);
            if (row.TYPE != ViewRow)
                continue;
            anyView = true;
            Chosen c;
            c.replaces = existingView(row);
            if (c.replaces) {
                w.cursor = "";
                if (crv::message("A View called " + std::string(crv::trimView(row.NAME.view())) +
                                     " already exists, do you wish to overwrite it?",
                                 "Overwrite Existing View?", crv::Icon::Question, "&No|&Yes") != 2)
                    continue;
                w.cursor = "Wait";
            }
            std::string why;
            if (!source.read(row.REPORTID, c.view, why)) {
                crv::message(why, "Import Views", crv::Icon::Exclamation);
                continue;
            }
            if (!carryOver(c.view))
                limitsLeft.push_back(c.view.header.ReportTitle.str());
            chosen.push_back(std::move(c));
        }
        if (!chosen.empty()) {
            // All of them or none: a failure or a crash leaves the current views as they were.
            const std::string failure = inViewTransaction([&]() -> std::string {
                for (size_t i = 0; i < chosen.size(); ++i) {
                    if (importAll_) {
                        PERCENTCOMPLETE += 50.0 / double(chosen.size());
                        w.display(progress_);
                    }
                    if (chosen[i].replaces)
                        if (std::string f = removeView(chosen[i].replaces); !f.empty())
                            return f;
                    if (std::string f = insertView(chosen[i].view); !f.empty())
                        return f;
                }
                return {};
            });
            if (!failure.empty())
                crv::message(failure + "||No view was imported.", "Import Views", crv::Icon::Exclamation);
            else if (!limitsLeft.empty()) {
                std::string titles;
                for (size_t i = 0; i < limitsLeft.size() && i < 10; ++i)
                    titles += "|   " + limitsLeft[i];
                if (limitsLeft.size() > 10)
                    titles += "|   ...";
                crv::message("The other company holds no record of the standard limits of these views, so their "
                             "limits were not imported:" + titles +
                                 "||They show every line until their limits are set again (Change Limits in the "
                                 "view's designer).",
                             "Import Views", crv::Icon::Information);
            }
            loadCurrentViewList();
            if (failure.empty())
                selectTitle(chosen.back().view.header.ReportTitle.str());
            if (importAll_)
                PERCENTCOMPLETE = 100;
        }
        w.cursor = "";
        if (!anyView) {
            crv::beep(crv::sound::Exclamation);
            crv::message("No Views exist in the " + category + " category.", "No Views to Import", crv::Icon::Exclamation);
        }
        if (importAll_)
            showProgress(false);
        w.display();
    }

    // What a copy keeps of the other company's view: everything but its ids, its owner (the
    // importing user) and its lock. Its filter elements stay behind, so a simple filter comes
    // over as the filter text compiled from them; its standard limits record comes with it.
    // False when that record was not there: the copy then names none, rather than whichever
    // record of this company has its id.
    static bool carryOver(ViewDefinition& v)
    {
        v.header.UserID = USERID;
        v.header.LOCKED = 0;
        if (v.header.FILTERTYPE == 1)
            v.header.FILTERTYPE = 0;
        if (v.header.FILTERTYPE == 2 && v.header.LimitID != 0 && !v.limits) {
            v.header.LimitID = 0;
            return false;
        }
        return true;
    }

    void selectTitle(const std::string& title)
    {
        size_t found = 0;
        for (size_t r = 1; r <= current_.records(); ++r)
            if (current_.entry(r).TYPE == ViewRow &&
                crv::upper(crv::trimView(current_.entry(r).NAME.view())) == crv::upper(title))
                found = r;
        window().select(list1_, found);
    }

    crv::Queue<ViewListRow> current_, available_;
    SourceViews source;
    crv::Str<200> SourceFolder;
    double PERCENTCOMPLETE = 0;
    bool importAll_ = false;
    int list1_ = 0, source_ = 0, panel_ = 0, progress_ = 0, list2_ = 0, addAll_ = 0, add_ = 0, close_ = 0, help_ = 0,
        prompt_ = 0;
};

} // namespace

void ImportViews()
{
    ImportWindow w;
    w.run();
}

} // namespace crvm2::lensgrid
