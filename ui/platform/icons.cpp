#include "ui/platform/icons.h"

#include "ui/platform/detail/drawing.h"
#include "ui/platform/resources.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>

#include <map>
#include <memory>

namespace platform {

HICON LoadIconResource(UINT id)
{
    static std::map<UINT, std::unique_ptr<IconData>> loaded;
    static const bool releasedWithQt = [] {
        // Pixmaps must go before the application object does.
        qAddPostRoutine([] { loaded.clear(); });
        return true;
    }();
    (void)releasedWithQt;
    if (auto it = loaded.find(id); it != loaded.end()) return it->second.get();
    const FileResource* file = FindFile(FileKind::Icon, int(id));
    if (!file) return nullptr;

    QByteArray bytes(reinterpret_cast<const char*>(file->data.data()), qsizetype(file->data.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "ico");
    auto icon = std::make_unique<IconData>();
    // Every size and depth the file holds; the icon picks the best for each use.
    do {
        const QImage image = reader.read();
        if (!image.isNull()) icon->icon.addPixmap(QPixmap::fromImage(image));
    } while (reader.jumpToNextImage());
    if (icon->icon.isNull()) return nullptr;
    return loaded.emplace(id, std::move(icon)).first->second.get();
}

}  // namespace platform
