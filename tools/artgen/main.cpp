// sumflash_artgen <res-dir>: draws the background pictures and the icons and
// writes them into <res-dir>. Run through the "art" build target.
#include "background_painter.h"
#include "bmp_writer.h"
#include "flash_ground_painter.h"
#include "ico_writer.h"
#include "icon_painter.h"
#include "installer_painter.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QTextStream>

#include <optional>

namespace {

const QString kLabelFamily = QStringLiteral("WenQuanYi Zen Hei");
const QString kDesktopIconName = QStringLiteral("org.example.Sumflash.png");
constexpr int kIcoSizes[] = {48, 32, 16};
constexpr int kIcoDepths[] = {4, 8, 24};
constexpr int kDesktopIconSizes[] = {16, 32, 48, 64, 128, 256};

// The stream is created on first use and shared by every message; ending a message with Qt::endl
// flushes it, so the text is out before the process exits.
QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The labels' look depends on this one font; a silent fallback would change the picture.
std::optional<QFont> labelFont()
{
    QFont font(kLabelFamily);
    // Without this, Qt would quietly take a glyph the font lacks from another family.
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    // QFont accepts unknown family names and substitutes a match, so the name must both be
    // installed and be what the font resolves to.
    if (!QFontDatabase::families().contains(kLabelFamily) || QFontInfo(font).family() != kLabelFamily)
        return std::nullopt;
    return font;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Truncating drops the tail of a longer old file. A short write counts as failure, just as a
    // failed open does.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        err() << "sumflash_artgen: cannot write " << path << ": " << file.errorString() << Qt::endl;
        return false;
    }
    return true;
}

// Stops at the first icon that fails and leaves the earlier ones on disk. Size 48 goes to
// icons/hicolor/48x48/apps, which is created when absent.
bool writeDesktopIcons(const QDir& res)
{
    for (int size : kDesktopIconSizes) {
        const QString dir = QStringLiteral("icons/hicolor/%1x%1/apps").arg(size);
        const QString path = res.filePath(dir + QLatin1Char('/') + kDesktopIconName);
        if (!res.mkpath(dir) || !artgen::paintIcon(size).save(path, "PNG")) {
            err() << "sumflash_artgen: cannot write " << path << Qt::endl;
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char* argv[])
{
    // Drawing needs no screen; without this the tool would fail where no display exists.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set before it. The font
    // lookup and text drawing below need the application object to exist.
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    // The count includes the program name, so exactly one directory is accepted. Bad arguments
    // exit with 2, later failures with 1.
    if (args.size() != 2) {
        err() << "usage: sumflash_artgen <res-dir>" << Qt::endl;
        return 2;
    }
    const QDir res(args.at(1));
    if (!res.exists()) {
        err() << "sumflash_artgen: no such directory " << args.at(1) << Qt::endl;
        return 2;
    }

    const std::optional<QFont> font = labelFont();
    if (!font) {
        err() << "sumflash_artgen: font \"" << kLabelFamily
              << "\" not found (Debian: fonts-wqy-zenhei)" << Qt::endl;
        return 1;
    }

    // writeFile() creates no directories, so this one must exist before the installer pictures are
    // written.
    if (!res.mkpath(QStringLiteral("installer"))) {
        err() << "sumflash_artgen: cannot make " << res.filePath("installer") << Qt::endl;
        return 1;
    }

    // Collects nine entries, size by size: 48 pixels at depths 4, 8 and 24, then 32, then 16. Each
    // size is painted once and shared by its three depths.
    std::vector<artgen::IcoImage> icoImages;
    for (int size : kIcoSizes) {
        const QImage icon = artgen::paintIcon(size);
        for (int depth : kIcoDepths)
            icoImages.push_back({icon, depth});
    }

    // The chain runs left to right and stops at the first failure, so later files are then neither
    // painted nor written, while those already written stay.
    const bool ok = writeFile(res.filePath("background.bmp"), artgen::encodeBmp24(artgen::paintBackground(1, *font))) && writeFile(res.filePath("background@2x.bmp"), artgen::encodeBmp24(artgen::paintBackground(2, *font))) && writeFile(res.filePath("flash_ground.bmp"), artgen::encodeBmp24(artgen::paintFlashGround(1))) && writeFile(res.filePath("flash_ground@2x.bmp"), artgen::encodeBmp24(artgen::paintFlashGround(2))) && writeFile(res.filePath("sumflash.ico"), artgen::encodeIco(icoImages)) && writeDesktopIcons(res) && writeFile(res.filePath("installer/welcome.bmp"), artgen::encodeBmp24(artgen::paintInstallerWelcome())) && writeFile(res.filePath("installer/header.bmp"), artgen::encodeBmp24(artgen::paintInstallerHeader()));
    return ok ? 0 : 1;
}
