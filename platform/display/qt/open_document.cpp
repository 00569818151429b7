// Opening a document with the program the desktop associates with its type.
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include "platform/kits/qtapp/on_qt_thread.h"
#include "platform/display/qt/qt_display.h"
#include "platform/runtime/files/database_file.h"

namespace crv::qt {
namespace {

// A name that comes from the data (an attachment, a logo) must never start a program.
bool isProgram(const QMimeType& t)
{
    static const char* programs[] = {
        "application/x-executable", "application/x-sharedlib", "application/x-shellscript",
        "application/x-desktop", "application/x-ms-dos-executable", "application/x-msdownload",
        "application/vnd.microsoft.portable-executable", "application/x-perl", "text/x-python",
        "application/x-python-code", "application/x-java-archive", "application/x-msi",
    };
    for (const char* p : programs)
        if (t.inherits(p)) return true;
    return false;
}

} // namespace

int QtDisplay::openDocument(const std::string& name, Window*)
{
    return qtapp::onQt([&] {
        QString n = QString::fromStdString(name);
        QUrl url;
        if (n.startsWith("http://", Qt::CaseInsensitive) || n.startsWith("https://", Qt::CaseInsensitive) ||
            n.startsWith("mailto:", Qt::CaseInsensitive))
            url = QUrl(n);
        else {
            QFileInfo file(n);
            if (!file.exists()) return file.dir().exists() ? document::FileNotFound : document::PathNotFound;
            // The company database's files are typed by their names: reading them would drop its locks.
            const auto match = isDatabaseFile(n.toStdString()) ? QMimeDatabase::MatchExtension : QMimeDatabase::MatchDefault;
            if (isProgram(QMimeDatabase().mimeTypeForFile(file, match))) return document::NoProgram;
            url = QUrl::fromLocalFile(file.absoluteFilePath());
        }
        return QDesktopServices::openUrl(url) ? document::Opened : document::NoProgram;
    });
}

} // namespace crv::qt
