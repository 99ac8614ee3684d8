/*
 * Maps a Windows language id through a fixed table to Qt's locale name, then loads the matching
 * qtbase catalogue and installs it on the application. An id outside the table gives an empty
 * name, which the installer treats as failure.
 */
#include "framework/qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace platform::detail {
namespace {

struct LanguageName {
    std::uint16_t id;
    const char* locale;
};

// The languages Qt ships its own translations for, by their Windows language ids.
// clang-format off
constexpr LanguageName kLanguages[] = {
    {0x0804, "zh_CN"}, {0x0404, "zh_TW"}, {0x0C04, "zh_HK"}, {0x1004, "zh_SG"}, {0x0409, "en_US"},
    {0x0809, "en_GB"}, {0x0407, "de_DE"}, {0x040C, "fr_FR"}, {0x0410, "it_IT"}, {0x0C0A, "es_ES"},
    {0x0416, "pt_BR"}, {0x0816, "pt_PT"}, {0x0419, "ru_RU"}, {0x0422, "uk_UA"}, {0x0415, "pl_PL"},
    {0x0405, "cs_CZ"}, {0x040E, "hu_HU"}, {0x0413, "nl_NL"}, {0x041D, "sv_SE"}, {0x0406, "da_DK"},
    {0x040B, "fi_FI"}, {0x041F, "tr_TR"}, {0x0411, "ja_JP"}, {0x0412, "ko_KR"},
};
// clang-format on

}  // namespace

QString LocaleNameOf(std::uint16_t languageId)
{
    for (const LanguageName& l : kLanguages)
        if (l.id == languageId) return QString::fromLatin1(l.locale);
    return {};
}

bool InstallToolkitTranslations(std::uint16_t languageId, const QString& directory)
{
    const QString locale = LocaleNameOf(languageId);
    // The application object has to exist first: it becomes the translator's parent.
    if (locale.isEmpty() || !QCoreApplication::instance()) return false;
    const QString from = directory.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : directory;
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    // For 0x0407 the locale is de_DE, and Qt also tries shorter names, so qtbase_de.qm is enough.
    // A failed load deletes the translator here; after release() the application owns it.
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), from)) return false;
    return QCoreApplication::installTranslator(translator.release());
}

}  // namespace platform::detail
