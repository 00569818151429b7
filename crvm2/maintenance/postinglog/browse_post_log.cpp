// "Postings and Backups": the posting log on five tabs by record kind, with tags for fetching
// the stored posting reports, a find that walks the whole list, the ACH lines and the voucher
// e-mail of a posting, and the compression of stored reports.
#include <filesystem>
#include <set>
#include <system_error>
#include <string>

#include "crvdata/GLTRANS.h"
#include "crvdata/IMAGES.h"
#include "crvdata/PLDDEP.h"
#include "crvdata/POSTLOG.h"
#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "crvm2/frame/module_files.h"
#include "crvm2/frame/send_to_buttons.h"
#include "crvm2/maintenance/postinglog/post_log_rows.h"
#include "crvm2/maintenance/postinglog/postinglog.h"
#include "crvm2/maintenance/postinglog/retrieve_reports.h"
#include "platform/crvdata/globals/globals.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/browse/coloured_rows.h"
#include "platform/runtime/expr/binder.h"
#include "platform/runtime/expr/expression.h"
#include "platform/runtime/values/text.h"
#include "platform/runtime/window/dialogs.h"
#include "platform/siblings/crvpr/email_vouchers.h"

namespace crvm2 {

using namespace crvdata;
using crv::ref;

namespace postinglog {

const char* tabFilter(size_t order)
{
    static const char* const filters[] = {
        "((PLG:Type='P' AND INSTRING('Completed',PLG:Error,1,1)) OR PLG:Type='M')",
        "(PLG:Type='B' OR PLG:Type='R')",
        "(PLG:Type='G')",
        "(PLG:Type='C' OR PLG:Type='D')",
        "(PLG:Type='A')",
    };
    return order >= 1 && order <= 5 ? filters[order - 1] : "";
}

bool finishedWithWarnings(std::string_view type, std::string_view error)
{
    return crv::clip(type) == "P" && error.substr(0, 4) > std::string_view("0002");
}

crv::CellColours statusColours(bool warned)
{
    crv::CellColours c;
    if (warned) {
        c.text = kWarnedText;
        c.selectedText = kWarnedSelectedText;
    }
    return c;
}

bool findMatches(const FindRow& row, std::string_view type, std::string_view text, int32_t date, bool backupList)
{
    const std::string wanted = crv::upper(crv::clip(text));
    if (type == "Date")
        return row.date == date;
    if (type == "User ID")
        return wanted == crv::upper(crv::clip(row.userId));
    if (type == "Description")
        return crv::upper(crv::clip(row.description)).find(wanted) != std::string::npos;
    if (backupList)
        return false;
    if (type == "Journal")
        return crv::Value(std::string(text)).number() == crv::Number(int64_t(row.journal));
    if (type == "Confirmation #")
        return crv::upper(std::string(row.confirmation)).find(wanted) != std::string::npos;
    return false;
}

} // namespace postinglog

namespace {

enum Tab : size_t { Postings = 1, Backups, Purges, InstantChecks, Abandoned };

crv::expr::Expression compileOnPostLog(const std::string& text)
{
    crv::expr::pushBind();
    crv::expr::bindRecord(POSTLOG.desc(), POSTLOG.record());
    crv::expr::Expression e = crv::expr::compile(text);
    crv::expr::popBind();
    return e;
}

bool hasAchLines()
{
    PLDDEP.clear();
    PLD.ConfirmationNo = PLG.ConfirmationNo;
    return PLDDEP.set(PLDDEP.KeyConfirmationNo, PLDDEP.KeyConfirmationNo) == 0 && PLDDEP.next() == 0 &&
           crv::upper(PLD.ConfirmationNo.clip()) == crv::upper(PLG.ConfirmationNo.clip());
}

// The main list: every kind but backups, tagged rows marked, unfinished postings in red.
struct PostingList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    int* tagMode = nullptr;
    crv::Str<1> tag;
    uint8_t tagIcon = 2, achIcon = 2, warned = 0;

    bool validateRecord() override
    {
        const bool tagged = TAGQUE.count(PLG.RecordID) > 0;
        return *tagMode == 0 || (*tagMode == 1) == tagged;
    }
    void setQueueRecord() override
    {
        const bool tagged = TAGQUE.count(PLG.RecordID) > 0;
        tag = tagged ? "*" : " ";
        tagIcon = tagged ? 1 : 2;
        achIcon = hasAchLines() ? 1 : 2;
        warned = postinglog::finishedWithWarnings(PLG.Type.view(), PLG.Error.view()) ? 1 : 0;
    }
};

struct BackupList : crv::BrowseClass {
    using BrowseClass::BrowseClass;
    crv::Str<220> systemText;
    crv::Str<35> userText;
    void setQueueRecord() override
    {
        const std::string_view e = PLG.Error.view();
        systemText = e.substr(0, 220);
        userText = e.size() > 220 ? e.substr(220, 35) : std::string_view();
    }
};

// A click on "Date" sorts by the date and then the time; "Time" cannot be sorted by.
struct PostingHeaderSort : HeaderSortClass {
    using HeaderSortClass::HeaderSortClass;
    std::string sortExpression(const std::string& sign, const std::string& field, const std::string& picture) override
    {
        if (crv::upper(field) == "PLG:DATE")
            return sign + "UPPER(PLG:Date)," + sign + "UPPER(PLG:Time)";
        return HeaderSortClass::sortExpression(sign, field, picture);
    }
    bool isViewField(const std::string& field) override
    {
        return crv::upper(field) != "PLG:TIME" && HeaderSortClass::isViewField(field);
    }
};

class PostLogWindow : public crv::WindowManager {
public:
    PostLogWindow()
        : WindowManager("BrowsePostLog", "Postings and Backups"), fit_(window()),
          main_(*this, *moduleFile("POSTLOG")), backups_(*this, *moduleFile("POSTLOG"))
    {
        declare();
    }

    void open() override
    {
        postinglog::clearStaleReportCopies();
        TAGQUE.clear();
        tagMode_ = 0;
        WindowManager::open();
        showTab(Postings);
    }
    int kill() override
    {
        TAGQUE.clear();
        // The documents fetched for the user have been read by now.
        for (const std::filesystem::path& folder : fetched_) {
            std::error_code ec;
            std::filesystem::remove_all(folder, ec);
        }
        return WindowManager::kill();
    }

    int takeEvent() override
    {
        crv::Window& w = window();
        const int ev = event(), f = field();
        if (ev == crv::event::AlertKey && keyCode() == crv::key::F3) {
            find();
            return crv::level::Notify;
        }
        if (f == main_.listFeq() && ev == crv::event::AlertKey) {
            const crv::Control& l = w.ctl(f);
            if (keyCode() == crv::key::Space) {
                toggleTag(main_.selectedRow(), true);
                return crv::level::Notify;
            }
            if (keyCode() == crv::key::MouseLeft && l.mouseRow > 0 && l.mouseZone != 1) {
                main_.selectRow(size_t(l.mouseRow));
                if (l.mouseCol == 1)
                    toggleTag(size_t(l.mouseRow), false);
                return crv::level::Notify;
            }
        }
        if (f == searchDate_ && ev == crv::event::AlertKey && keyCode() == crv::key::F2) {
            pickDate();
            return crv::level::Notify;
        }
        if (f == sheet_ && ev == crv::event::NewSelection) {
            showTab(w.choice(sheet_));
            return crv::level::Notify;
        }
        if (f == searchType_ && ev == crv::event::Accepted) {
            showSearchControls();
            return crv::level::Notify;
        }
        return WindowManager::takeEvent();
    }

    int takeAccepted() override
    {
        const int f = field();
        if (f == tagButton_) {
            toggleTag(main_.selectedRow(), true);
        } else if (f == untagAll_) {
            retag(Retag::None);
        } else if (f == tagAll_) {
            retag(Retag::All);
        } else if (f == reverse_) {
            retag(Retag::Reverse);
        } else if (f == showTags_) {
            tagMode_ = (tagMode_ + 1) % 3;
            showTagMode();
            main_.reset();
        } else if (f == find_ || f == searchText_ || f == searchDate_) {
            find();
        } else if (f == calendar_) {
            pickDate();
        } else if (f == pdf_ || f == pdfAbandoned_) {
            retrieve();
        } else if (f == viewAch_) {
            viewAch();
        } else if (f == email_) {
            emailVouchers();
        } else if (f == compress_) {
            CompressPostings();
            main_.setSort(main_.currentSort(), true);
            backups_.setSort(0, true);
        } else if (f == close_) {
            response = Response::Completed;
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
        w.icon = "viewpostings.ico";
        w.width = 560;
        w.height = 290;
        helpTopic = "BrowsePostLog";
        helpPage = "html/UT_View_Postings.htm";
        w.alert(crv::key::F3);
        w.alert(crv::key::F7);

        sheet_ = w.place(w.sheet(), 4, 4, 552, 40);
        w.ctl(sheet_).label = "?Sheet";
        w.inside(sheet_);
        int tabs[6] = {};
        for (size_t t = 1; t <= 5; ++t)
            tabs[t] = w.tab(t == Postings        ? "Postings"
                            : t == Backups       ? "Backups / Restores"
                            : t == Purges        ? "Data File Purges"
                            : t == InstantChecks ? "Instant Checks"
                                                 : "Abandoned Postings");
        auto button = [&](int tab, const char* text, const char* label, int x, int width) {
            w.inside(tabs[tab]);
            const int b = w.place(w.button(text), x, 22, width, 14);
            w.ctl(b).label = label;
            w.inside(0);
            return b;
        };
        compress_ = button(Postings, "Compress", "?Compress", 10, 44);
        viewAch_ = button(Postings, "View ACH File", "?ViewACH", 58, 58);
        pdf_ = button(Postings, "&PDF Reports for Tagged Posting(s)", "?PDFReports", 120, 124);
        tagAll_ = button(Postings, "tag &All", "?TagAll", 248, 44);
        reverse_ = button(Postings, "&Rev tags", "?RevTags", 296, 44);
        showTags_ = button(Postings, "sho&W tags", "?ShowTags", 344, 64);
        email_ = button(Postings, "Email Vouchers", "?EmailVouchers", 412, 60);
        pdfAbandoned_ = button(Abandoned, "&PDF Reports for Tagged Posting(s)", "?PDFReportsAbandoned", 10, 124);

        // The main list: the tag and ACH columns show icons only beside their (hidden) values.
        const int list = w.place(main_.list({{"", ref(main_.tag), "s1", 12, 'L', ref(main_.tagIcon)},
                                              {"Date", ref(PLG.Date), "d1b", 42, 'R'},
                                              {"Time", ref(PLG.Time), "t7", 40, 'R'},
                                              {"User ID", ref(PLG.UserID), "s3", 30},
                                              {"Description", ref(PLG.Error), "s256", 250},
                                              {"Journal", ref(PLG.JournalID), "n_13b", 50, 'R'},
                                              {"Confirmation #", ref(PLG.ConfirmationNo), "s9", 56},
                                              {"ACH", {}, "", 20, 'L', ref(main_.achIcon)}}),
                                 4, 48, 552, 186);
        w.ctl(list).label = "?PostList";
        w.ctl(list).iconList = {"~checkon.ico", "~checkoff.ico"};
        main_.tagMode = &tagMode_;
        main_.keep({ref(main_.warned), ref(PLG.Date), ref(PLG.UserID), ref(PLG.Error), ref(PLG.JournalID),
                    ref(PLG.ConfirmationNo)});
        std::vector<crv::SortOrder> orders;
        for (size_t o = 1; o <= 6; ++o)
            orders.push_back({"", {}, o == Purges ? crv::VarRef() : ref(PLG.Date), crv::Locator::None,
                              o == Purges ? "" : "-PLG:Date,-PLG:Time"});
        main_.sortOrders(std::move(orders));
        main_.setFilter(postinglog::tabFilter(Postings));
        main_.updateForm(1);
        procedure(1, ViewPostLog);
        shown_.useFor(w.ctl(list));
        w.ctl(list).alert(crv::key::Space);
        w.ctl(list).alert(crv::key::MouseLeft);
        mainFields_ = main_.viewFields();
        sort_.init(shown_, list, &mainFields_);
        sort_.onSort = [this](const std::string& e) { main_.sortByExpression(e); };
        addService(sort_);

        const int backupList = w.place(backups_.list({{"Date", ref(PLG.Date), "d1b", 42, 'R'},
                                                      {"Time", ref(PLG.Time), "t7", 40, 'R'},
                                                      {"User ID", ref(PLG.UserID), "s3", 30},
                                                      {"System Description", ref(backups_.systemText), "s220", 300},
                                                      {"User Description", ref(backups_.userText), "s35", 140}}),
                                       4, 48, 552, 186);
        w.ctl(backupList).label = "?BackupList";
        backups_.keep({ref(PLG.Date), ref(PLG.UserID), ref(PLG.Error)});
        backups_.sortOrders({{"", {}, ref(PLG.Date), crv::Locator::None, "-PLG:Date,-PLG:Time"}});
        backups_.setFilter(postinglog::tabFilter(Backups));
        backups_.updateForm(2);
        procedure(2, ViewBackupRestore);
        backupFields_ = backups_.viewFields();
        backupSort_.init(backups_.rows(), backupList, &backupFields_);
        backupSort_.onSort = [this](const std::string& e) { backups_.sortByExpression(e); };
        addService(backupSort_);
        fit_.addListBox(list, shown_);
        fit_.addListBox(backupList, backups_.rows());
        addService(fit_);

        w.place(w.prompt("Postings shown in RED were finished with Warnings or Errors"), 4, 237, 300, 8);
        const int by = 248;
        tagButton_ = w.place(w.button("&Tag / Untag"), 4, by, 52, 14);
        w.ctl(tagButton_).label = "?Tag";
        untagAll_ = w.place(w.button("&Untag all"), 60, by, 48, 14);
        w.ctl(untagAll_).label = "?UntagAll";
        main_.changeButton = w.place(w.button("&View Detail"), 112, by, 52, 14);
        w.ctl(main_.changeButton).label = "?ViewDetail";
        backups_.changeButton = w.place(w.button("&View Detail"), 112, by, 52, 14);
        w.ctl(backups_.changeButton).label = "?ViewBackup";
        sendTo_.add(SendToButtons::button(w, "?SendTo", 168, by), main_, [this] { return window().title; });
        addService(sendTo_);

        const int fy = 270;
        w.place(w.prompt("Find:"), 4, fy + 2, 20, 8);
        searchType_ = w.place(w.dropList({ref(searchTypeValue_), "LOC:SearchType"},
                                         "Date|User ID|Description|Journal|Confirmation #"),
                              26, fy, 66, 12);
        w.ctl(searchType_).label = "?SearchType";
        searchText_ = w.place(w.entry({ref(searchTextValue_), "LOC:SearchText"}, "@s40"), 96, fy, 140, 12);
        w.ctl(searchText_).label = "?SearchText";
        remembered = {searchText_};
        searchDate_ = w.place(w.entry({ref(searchDateValue_), "LOC:SearchDate"}, "@d1b"), 96, fy, 56, 12);
        w.ctl(searchDate_).label = "?SearchDate";
        w.ctl(searchDate_).alert(crv::key::F2);
        calendar_ = w.place(w.button("..."), 154, fy, 14, 12);
        w.ctl(calendar_).label = "?Calendar";
        w.ctl(calendar_).tip = "Select a Date";
        lookupButton(searchDate_, calendar_);
        find_ = w.place(w.button("Find"), 240, fy, 40, 12);
        w.ctl(find_).label = "?Find";
        w.ctl(find_).tip = "Find the next matching entry (F3)";
        close_ = w.place(w.button("&Close"), 504, fy, 52, 14);
        w.ctl(close_).label = "?Close";
        w.ctl(close_).isCancel = true;
        showSearchControls();
        showTagMode();
        // A tall window gives its height to the lists; what is under them moves down.
        if (OPENMAX == 1 && MAXHEIGHT > w.height) {
            const int extra = MAXHEIGHT - w.height;
            w.height = MAXHEIGHT;
            for (crv::Control& c : w.controls())
                if (c.feq == list || c.feq == backupList)
                    c.height += extra;
                else if (c.parent == 0 && c.y > 48)
                    c.y += extra;
        }
    }

    void showTab(size_t tab)
    {
        crv::Window& w = window();
        current_ = tab;
        // Abandoned postings are tagged and fetched like postings, so their tab shows the same.
        const bool backups = tab == Backups, tags = !backups && tab != Purges;
        for (auto [feq, on] : {std::pair{tagButton_, tags}, {untagAll_, tags}, {main_.listFeq(), !backups},
                               {main_.changeButton, !backups}, {backups_.listFeq(), backups},
                               {backups_.changeButton, backups}})
            w.ctl(feq).hide = !on;
        const size_t order = tab >= 1 && tab <= 5 ? tab : 6;
        if (order != main_.currentSort() + 1) {
            sort_.clearSort();
            main_.setFilter(postinglog::tabFilter(order));
            main_.setSort(order - 1, true);
        }
        w.display();
    }

    // The search text or the date with its calendar button, by the search type.
    void showSearchControls()
    {
        crv::Window& w = window();
        const bool byDate = searchTypeValue_.clip() == "Date";
        w.ctl(searchText_).hide = byDate;
        w.ctl(searchDate_).hide = !byDate;
        w.ctl(calendar_).hide = !byDate;
        w.display();
    }

    void showTagMode()
    {
        crv::Control& b = window().ctl(showTags_);
        b.text = tagMode_ == 1 ? "Showing Tagged" : tagMode_ == 2 ? "Showing UnTagged" : "Show All";
        b.tip = b.text;
        window().display(showTags_);
    }

    uint32_t idAt(size_t row)
    {
        if (!row || row > main_.rows().rowCount())
            return 0;
        POSTLOG.clear();
        if (POSTLOG.reget(main_.rows().rows[row - 1].position) != 0)
            return 0;
        return PLG.RecordID;
    }

    void toggleTag(size_t row, bool moveDown)
    {
        const uint32_t id = idAt(row);
        if (!id)
            return;
        if (!TAGQUE.erase(id))
            TAGQUE.insert(id);
        main_.reset();
        if (moveDown && row < main_.rows().rowCount())
            main_.selectRow(row + 1);
        else if (!moveDown)
            main_.selectRow(std::min(row, main_.rows().rowCount()));
    }

    // Tag all, reverse or untag every record the current tab's filter passes; tags of other
    // tabs' records go.
    enum class Retag { None, All, Reverse };
    void retag(Retag how)
    {
        crv::Window& w = window();
        w.cursor = "wait";
        w.displayNow();
        const std::set<uint32_t> before = TAGQUE;
        TAGQUE.clear();
        if (how != Retag::None) {
            const bool reverse = how == Retag::Reverse;
            const crv::expr::Expression filter = compileOnPostLog(postinglog::tabFilter(main_.currentSort() + 1));
            const POSTLOG_Record saved = PLG;
            POSTLOG.clear();
            POSTLOG.set(POSTLOG.KeyRecordID);
            while (POSTLOG.next() == 0)
                if (filter.text().empty() || filter.isTrue())
                    if (!reverse || !before.count(PLG.RecordID))
                        TAGQUE.insert(PLG.RecordID);
            PLG = saved;
        }
        w.cursor.clear();
        main_.reset();
    }

    // From the row after the selected one, round to it; the first match is selected.
    void find()
    {
        crv::Window& w = window();
        w.update(searchText_);
        w.update(searchDate_);
        const bool backup = current_ == Backups;
        crv::BrowseClass& list = backup ? static_cast<crv::BrowseClass&>(backups_) : main_;
        list.loadAll();
        const crv::BrowseRows& rows = list.rows();
        const size_t n = rows.rowCount(), start = list.selectedRow();
        const size_t base = backup ? 0 : 1; // the main list keeps its colour flag first
        for (size_t step = 1; step <= n; ++step) {
            const size_t row = (start + step - 1) % n + 1;
            postinglog::FindRow r;
            r.date = int32_t(rows.kept(row, base + 1).number().toInt());
            r.userId = rows.kept(row, base + 2).text();
            r.description = rows.kept(row, base + 3).text();
            if (!backup) {
                r.journal = uint32_t(rows.kept(row, base + 4).number().toInt());
                r.confirmation = rows.kept(row, base + 5).text();
            }
            if (postinglog::findMatches(r, searchTypeValue_.clip(), searchTextValue_.view(), searchDateValue_, backup)) {
                list.selectRow(row);
                return;
            }
        }
        crv::message("No matching entry found.", "NotFound", crv::Icon::Information);
    }

    void pickDate()
    {
        const crv::Date picked = crv::calendar(crv::Date(searchDateValue_), "Select a Date");
        if (picked != 0) {
            searchDateValue_ = picked;
            window().display(searchDate_);
        }
        find();
    }

    void retrieve()
    {
        std::vector<uint32_t> ids(TAGQUE.begin(), TAGQUE.end());
        // With nothing tagged the selected row stands in, for this retrieval only.
        if (ids.empty())
            if (const uint32_t id = idAt(main_.selectedRow()))
                ids.push_back(id);
        if (std::filesystem::path folder = postinglog::retrievePostingReports(ids); !folder.empty())
            fetched_.push_back(std::move(folder));
    }

    bool readSelected() { return main_.fetchSelected(); }

    void viewAch()
    {
        if (!readSelected())
            return;
        if (!hasAchLines()) {
            crv::message("No ACH File information was saved for this posting.", "Posting ACH Information Found",
                         crv::Icon::Information);
            return;
        }
        BrowsePLDDep();
    }

    void emailVouchers()
    {
        if (!readSelected())
            return;
        REPORTFILTER.clear();
        bool image = false;
        GLTRANS.clear();
        GLT.JournalNo = crv::Number(int64_t(PLG.JournalID));
        GLTRANS.set(GLTRANS.KeyJournalNo, GLTRANS.KeyJournalNo);
        while (GLTRANS.next() == 0 && GLT.JournalNo == crv::Number(int64_t(PLG.JournalID))) {
            if (GLT.EmployeeID == 0 && GLT.VendorID == 0)
                continue;
            if (GLT.EmployeeID != 0) {
                REPORTFILTER = "Paychecks";
                continue;
            }
            REPORTFILTER = "APChecks";
            IMAGES.clear();
            IMG.Type = "GLTrans";
            IMG.NumericID = int32_t(GLT.RecordID);
            if (IMAGES.set(IMAGES.KeyTypeNumericID, IMAGES.KeyTypeNumericID) == 0 && IMAGES.next() == 0 &&
                IMG.Type.clip() == "GLTrans" && IMG.NumericID == int32_t(GLT.RecordID)) {
                image = true;
                break;
            }
        }
        if (REPORTFILTER.clip() == "Paychecks" || (REPORTFILTER.clip() == "APChecks" && image)) {
            DECIMALVARIABLE = crv::Number(int64_t(PLG.JournalID));
            crvpr::EMAILVOUCHERS();
        } else {
            crv::message("No PDF Voucher Images were created for this posting.", "PDF Files Not Found",
                         crv::Icon::Information);
        }
    }

    ColumnFitClass fit_;
    PostingHeaderSort sort_{window()};
    HeaderSortClass backupSort_{window()};
    SendToButtons sendTo_;
    PostingList main_;
    BackupList backups_;
    crv::ColouredRows shown_{main_.rows(), 8, crv::ColouredRows::byKept(1, [](const crv::Value& warned) {
                                 return postinglog::statusColours(warned.number() != crv::Number(0));
                             }, {1})};
    std::vector<std::string> mainFields_, backupFields_;
    std::vector<std::filesystem::path> fetched_; // work folders of the reports shown
    int tagMode_ = 0;
    size_t current_ = Postings;
    crv::Str<15> searchTypeValue_ = "Description";
    crv::Str<40> searchTextValue_;
    int32_t searchDateValue_ = 0;
    int sheet_ = 0, compress_ = 0, viewAch_ = 0, pdf_ = 0, pdfAbandoned_ = 0, tagAll_ = 0, reverse_ = 0, showTags_ = 0,
        email_ = 0, tagButton_ = 0, untagAll_ = 0, searchType_ = 0, searchText_ = 0, searchDate_ = 0, calendar_ = 0,
        find_ = 0, close_ = 0;
};

} // namespace

void BrowsePostLog()
{
    PostLogWindow w;
    w.addFile(*moduleFile("GLTRANS"));
    w.addFile(*moduleFile("IMAGES"));
    w.addFile(*moduleFile("PLDDEP"));
    w.run();
}

} // namespace crvm2
