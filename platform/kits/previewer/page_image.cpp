#include "platform/kits/previewer/page_image.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "platform/kits/pdf/draw_page.h"
#include "platform/kits/pdf/gui_app.h"
#include "platform/runtime/files/safe_write.h"
#include "platform/runtime/report/page.h"

namespace crv::previewer {

std::string renderPageImage(const std::filesystem::path& pageFile, const std::filesystem::path& png, int dotsPerInch)
{
    if (std::string why = pdf::ensureGuiApplication(); !why.empty())
        return why;
    report::Page page;
    try {
        page = report::readPageFile(pageFile);
    } catch (const std::exception& e) {
        return e.what();
    }
    const double scale = std::clamp(dotsPerInch, 10, 600) / 1000.0;
    QImage image(std::max(1, int(page.size.width * scale)), std::max(1, int(page.size.height * scale)),
                 QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.scale(scale, scale); // thousandths of an inch, as the page counts
        pdf::drawPage(painter, page);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return "Cannot draw the page picture " + png.string() + ".";
    if (const IoResult r = writeFileSafely(png, std::string_view(bytes.constData(), size_t(bytes.size())), NewFileMode::WorkFile); !r)
        return "Cannot write the page picture " + png.string() + ": " + reasonOf(r) + ".";
    return {};
}

} // namespace crv::previewer
