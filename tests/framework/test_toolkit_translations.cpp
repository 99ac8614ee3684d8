// The toolkit's own texts in the language of the program's resources: which Windows
// language ids name which locale, and a missing translation leaving the English texts.
#include "framework/qt/toolkit_translations.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

class ToolkitTranslations : public QObject {
    Q_OBJECT

    static QString Ok() { return QCoreApplication::translate("QPlatformTheme", "OK"); }

private slots:
    void localeOfLanguageId_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("locale");
        QTest::newRow("Chinese (PRC), the resources' own") << 0x0804 << "zh_CN";
        QTest::newRow("Chinese (Taiwan)") << 0x0404 << "zh_TW";
        QTest::newRow("English (United States)") << 0x0409 << "en_US";
        QTest::newRow("language neutral") << 0x0000 << "";
        QTest::newRow("unknown") << 0x7FFF << "";
    }

    void localeOfLanguageId()
    {
        QFETCH(int, id);
        QFETCH(QString, locale);
        QCOMPARE(platform::detail::LocaleNameOf(std::uint16_t(id)), locale);
    }

    // First, so nothing is installed yet: without the file the program goes on in English.
    void missingFileLeavesEnglish()
    {
        const QTemporaryDir empty;
        QVERIFY(empty.isValid());
        QVERIFY(!platform::detail::InstallToolkitTranslations(0x0804, empty.path()));
        QCOMPARE(Ok(), QStringLiteral("OK"));
        QVERIFY(!platform::detail::InstallToolkitTranslations(0x7FFF));
        QCOMPARE(Ok(), QStringLiteral("OK"));
    }

    // Qt's own translations, as tools/install-deps.sh installs them.
    void chineseResourcesGiveChineseTexts()
    {
        QVERIFY(platform::detail::InstallToolkitTranslations(0x0804));
        QCOMPARE(Ok(), QStringLiteral("确定"));
        QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("撤消(&U)"));
    }
};

QTEST_MAIN(ToolkitTranslations)
#include "test_toolkit_translations.moc"
