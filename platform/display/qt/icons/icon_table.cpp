#include "platform/display/qt/icons/icon_table.h"

#include <QFile>
#include <algorithm>
#include <cctype>

// The resources live in this static library; naming them here keeps the linker from leaving
// them out.
inline void initIconResources() { Q_INIT_RESOURCE(icons); }

namespace crv::qt {
namespace {

struct Entry {
    const char* name; // lower case, without the "~"
    const char* svg;  // under :/crv/icons/
};

// By meaning: what the window does with the icon, in the theme's words.
constexpr Entry kIcons[] = {
    {"pie.ico", "actions-22-office-chart-pie.svg"},
    {"clock.ico", "actions-22-chronometer.svg"},
    {"training.ico", "actions-22-media-playback-start.svg"},
    {"sendto.ico", "actions-22-document-send.svg"},
    {"mtools.ico", "actions-22-tools.svg"},
    {"tools.ico", "actions-22-tools.svg"},
    {"print.ico", "actions-22-document-print.svg"},
    {"preview.ico", "actions-22-document-print-preview.svg"},
    {"cross.ico", "actions-22-dialog-cancel.svg"},
    {"eml.ico", "actions-22-mail-send.svg"},
    {"checkoff.ico", "own-22-mark-unchecked.svg"},
    {"checkon.ico", "emblems-22-emblem-checked.svg"},
    {"okbox.ico", "actions-22-dialog-ok-apply.svg"},
    {"void.ico", "emblems-22-emblem-unavailable.svg"},
    {"pdf.ico", "mimetypes-22-application-pdf.svg"},
    {"excel.ico", "mimetypes-22-x-office-spreadsheet.svg"},
    {"export.ico", "actions-22-document-export.svg"},
    {"ar.ico", "actions-22-view-financial-category-income.svg"},
    {"arl.ico", "actions-22-view-financial-category-income.svg"},
    {"ap.ico", "actions-22-view-financial-category-expense.svg"},
    {"apl.ico", "actions-22-view-financial-category-expense.svg"},
    {"gl.ico", "actions-22-view-financial-list.svg"},
    {"gll.ico", "actions-22-view-financial-list.svg"},
    {"jc.ico", "actions-22-view-financial-budget.svg"},
    {"jcl.ico", "actions-22-view-financial-budget.svg"},
    {"pr.ico", "actions-22-user-group-properties.svg"},
    {"prl.ico", "actions-22-user-group-properties.svg"},
    {"eq.ico", "actions-22-run-build.svg"},
    {"eql.ico", "actions-22-run-build.svg"},
    {"in.ico", "actions-22-code-block.svg"},
    {"inl.ico", "actions-22-code-block.svg"},
    {"po.ico", "actions-22-amarok_cart_view.svg"},
    {"pol.ico", "actions-22-amarok_cart_view.svg"},
    {"so.ico", "actions-22-format-currency.svg"},
    {"sol.ico", "actions-22-format-currency.svg"},
    {"pos.ico", "actions-22-view-financial-account-cash.svg"},
    {"posl.ico", "actions-22-view-financial-account-cash.svg"},
    {"cc.ico", "actions-22-view-financial-account-credit-card.svg"},
    {"setup.ico", "actions-22-configure.svg"},
    {"redlist.ico", "actions-22-flag-red.svg"},
    {"grnlist.ico", "actions-22-flag-green.svg"},
    {"map.ico", "actions-22-map-flat.svg"},
    {"copy.ico", "actions-22-edit-copy.svg"},
    {"browseplus.ico", "actions-22-list-add.svg"},
    {"browseminus.ico", "actions-22-list-remove.svg"},
    {"minus.ico", "actions-22-list-remove.svg"},
    {"fileattach.ico", "actions-22-mail-attachment.svg"},
    {"fileempty.ico", "mimetypes-22-application-x-zerosize.svg"},
    {"folder.ico", "places-22-folder.svg"},
    {"folder_blue.ico", "places-22-folder-blue.svg"},
    {"partial.ico", "actions-22-view-financial-transfer-reconcile.svg"},
    {"full.ico", "actions-22-view-financial-transfer-reconciled.svg"},
    {"viewpostings.ico", "actions-22-view-list-text.svg"},
    {"postingreport.ico", "actions-22-office-report.svg"},
    {"fc48.ico", "places-48-folder-green.svg"},
    {"fc48dis.ico", "places-48-folder-grey.svg"},
    {"vsmovedn.ico", "actions-22-go-down.svg"},
    {"vsmoveup.ico", "actions-22-go-up.svg"},
    {"vcrprior.ico", "actions-22-go-up-skip.svg"},
    {"vcrup.ico", "actions-22-go-up.svg"},
    {"vcrdown.ico", "actions-22-go-down.svg"},
    {"vcrnext.ico", "actions-22-go-down-skip.svg"},
    {"larrow.ico", "actions-22-arrow-left.svg"},
    {"ldarrow.ico", "actions-22-arrow-left-double.svg"},
    {"viewcheck.ico", "actions-22-view-financial-account-checking.svg"},
    {"lensgrid.ico", "actions-22-view-grid.svg"},
    {"fave.ico", "actions-22-bookmark-new.svg"},
    // The file cabinet's previews of documents by their kind.
    {"pdf.gif", "mimetypes-22-application-pdf.svg"},
    {"xldoc.gif", "mimetypes-22-x-office-spreadsheet.svg"},
    {"textfile.gif", "actions-22-view-list-text.svg"},
    {"worddoc.gif", "mimetypes-22-application-x-zerosize.svg"},
    {"ppdoc.gif", "mimetypes-22-application-x-zerosize.svg"},
    {"web.gif", "mimetypes-22-application-x-zerosize.svg"},
    {"otherfile.gif", "mimetypes-22-application-x-zerosize.svg"},
    {"nophoto.gif", "mimetypes-22-application-x-zerosize.svg"},
    {"filecabinet_96.gif", "places-48-folder-green.svg"},
    {"exclamation.ico", "status-64-dialog-warning.svg"},
};

std::string key(std::string_view name)
{
    std::string k(name);
    k.erase(0, k.find_first_not_of(" ~"));
    k.erase(k.find_last_not_of(' ') + 1);
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return k;
}

QString resource(const char* svg)
{
    static const bool loaded = [] {
        initIconResources();
        return true;
    }();
    (void)loaded;
    return QStringLiteral(":/crv/icons/") + QLatin1String(svg);
}

} // namespace

QString iconResource(std::string_view name)
{
    const std::string k = key(name);
    for (const Entry& e : kIcons)
        if (k == e.name)
            return resource(e.svg);
    return {};
}

QIcon iconFor(std::string_view name)
{
    const QString r = iconResource(name);
    return r.isEmpty() ? QIcon() : QIcon(r);
}

std::optional<QCursor> cursorFor(std::string_view name)
{
    const std::string k = key(name);
    if (k == "hand2.cur")
        return QCursor(Qt::PointingHandCursor);
    if (k == "busy" || k == "wait")
        return QCursor(Qt::WaitCursor);
    return std::nullopt;
}

QIcon messageIcon(Icon icon)
{
    const char* svg = nullptr;
    switch (icon) {
    case Icon::Information: svg = "status-64-dialog-information.svg"; break;
    case Icon::Question: svg = "status-64-dialog-question.svg"; break;
    case Icon::Exclamation: svg = "status-64-dialog-warning.svg"; break;
    case Icon::Hand: svg = "status-64-dialog-error.svg"; break;
    case Icon::Printer: svg = "actions-22-document-print.svg"; break;
    case Icon::None: return {};
    }
    return QIcon(resource(svg));
}

std::vector<std::string> iconTableNames()
{
    std::vector<std::string> names;
    for (const Entry& e : kIcons)
        names.push_back(e.name);
    names.push_back("hand2.cur");
    return names;
}

} // namespace crv::qt
