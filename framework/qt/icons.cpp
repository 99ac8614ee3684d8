// Icons decoded from the program's resources with Qt's image readers.
#include "framework/backend.h"

#include "framework/edge.h"
#include "framework/qt/drawing.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <map>
#include <memory>

namespace platform::backend {

const IconData* LoadIcon(unsigned id)
{
    static std::map<unsigned, std::unique_ptr<IconData>> loaded;
    static const bool releasedWithQt = [] {
        // Pixmaps must go before the application object does.
        qAddPostRoutine([] { loaded.clear(); });
        return true;
    }();
    (void)releasedWithQt;
    if (auto it = loaded.find(id); it != loaded.end()) return it->second.get();
    const FileResource* file = edge::FindFile(FileKind::Icon, int(id));
    if (!file) return nullptr;

    QByteArray bytes(reinterpret_cast<const char*>(file->data.data()), qsizetype(file->data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    // Of each size the deepest image; Qt's reader drops the transparency mask of
    // true-colour images, so they take the mask from a palette image of the same size.
    std::map<int, QImage> deepest;
    std::map<int, QImage> masked;
    do {
        const QImage image = reader.read();
        if (image.isNull()) continue;
        const int size = image.width();
        if (image.hasAlphaChannel()) masked[size] = image;
        if (!deepest.count(size) || image.depth() >= deepest[size].depth()) deepest[size] = image;
    } while (reader.jumpToNextImage());
    auto icon = std::make_unique<IconData>();
    for (auto& [size, image] : deepest) {
        if (!image.hasAlphaChannel() && masked.count(size)) {
            image = image.convertToFormat(QImage::Format_ARGB32);
            image.setAlphaChannel(masked[size].convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_Alpha8));
        }
        icon->icon.addPixmap(QPixmap::fromImage(image));
    }
    if (icon->icon.isNull()) return nullptr;
    return loaded.emplace(id, std::move(icon)).first->second.get();
}

}  // namespace platform::backend
