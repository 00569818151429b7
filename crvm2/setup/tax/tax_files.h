#pragma once
// The managers of the tax tables, and what their windows share: a line's name and rate, and
// the list service that gives each list its Ins key and its right-click menu of actions.
#include <string>

#include "crvm2/frame/column_fit.h"
#include "crvm2/frame/header_sort.h"
#include "platform/framework/browse/browse_class.h"
#include "platform/framework/data/relation_manager.h"

namespace crvm2::tax {

crv::FileManager& artcodeFiles();
crv::FileManager& artitemFiles();
crv::FileManager& arziptaxFiles();
crv::FileManager& prstateFiles();
crv::FileManager& systemsFiles();
// ARTCODE with ARZIPTAX below it (the tax-code form deletes a code and its postal codes itself).
crv::RelationManager& artcodeRelations();

// The tax tables are kept by users with the setup right. A list opened to keep them (not to pick
// or to view) says so and answers false without it, the request answered as cancelled; one
// opened to pick or view opens, and mayChange says whether its Insert, Change and Delete work.
bool openTaxList(const std::string& title, bool& mayChange);
// Insert, Change and Delete (and others given) disabled when the user may not change the table.
void lockTaxList(crv::Window& w, const crv::BrowseClass& b, bool mayChange, std::initializer_list<int> others = {});
// A form of the tables: any request but viewing needs the right (said so when missing).
bool mayOpenTaxForm(const std::string& title);

// The state's name and sales-tax rate (blank and 0 when it has no record).
struct RateLine {
    std::string name;
    double rate = 0;
};
RateLine stateLine(const std::string& stateId);
RateLine localLine(const std::string& localId); // the name is the description's first 20 characters

// Each word with a capital first letter and the rest small, as a capitalising entry types it.
std::string capitalizeWords(std::string text);

// The Ins key presses the list's Insert button, and a right click on the list offers the
// buttons the list shows as a menu.
struct ListActions : crv::WindowService {
    explicit ListActions(crv::BrowseClass& b) : b(b) {}
    crv::BrowseClass& b;
    void opened(crv::WindowManager& w) override;
    int takeEvent(crv::WindowManager& w) override;
};

// The characters typed while the list has the focus gather in the text control and move the
// list to the first row at or after them (the browse's order is declared with an entry locator
// on that control).
struct TypedLocator : crv::WindowService {
    TypedLocator(crv::BrowseClass& b, int text) : b(b), text(text) {}
    crv::BrowseClass& b;
    int text;
    std::string typed;
    int takeEvent(crv::WindowManager& w) override;
};

// A pick list opens at the record whose id the caller left in the buffer, or at the first one
// that begins as it does.
struct StartAt : crv::WindowService {
    StartAt(crv::BrowseClass& b, std::string id) : b(b), id(std::move(id)) {}
    crv::BrowseClass& b;
    std::string id;
    void opened(crv::WindowManager&) override
    {
        if (!id.empty() && !b.locate(id))
            b.locate(id.substr(0, 1));
    }
};

// Every list of these windows: header sort, column fit, and the actions above.
struct ListServices {
    crvm2::HeaderSortClass sort;
    crvm2::ColumnFitClass fit;
    ListActions actions;
    ListServices(crv::WindowManager& w, crv::BrowseClass& b) : sort(w.window()), fit(w.window()), actions(b)
    {
        sort.init(b);
        w.addService(sort);
        fit.addListBox(b.listFeq(), b.rows());
        w.addService(fit);
        w.addService(actions);
    }
};

} // namespace crvm2::tax
