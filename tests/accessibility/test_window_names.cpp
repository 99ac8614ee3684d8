// The names the program gives its fields for a screen reader, as Qt's accessibility layer
// reads them: the trainer's fields by the labels beside them. (Qt reads a combo box by its
// chosen item whatever its name, so the level list's own name shows on Windows only.)
#include "app/sumflash_app.h"
#include "framework/testing.h"
#include "framework/window.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "window/flash_dlg.h"

#include <QAccessible>
#include <QtTest>

class TestWindowNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(AfxGetApp(), &theApp);  // also links the application object in
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
    }

    void trainerFieldsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("name");
        QTest::newRow("digits") << int(IDC_FLASH_DIGITS) << QStringLiteral("每口位数 1—5");
        QTest::newRow("terms") << int(IDC_FLASH_TERMS) << QStringLiteral("口数 2—30");
        QTest::newRow("flash time") << int(IDC_FLASH_FLASHTIME) << QStringLiteral("每口 0.1—5 秒");
        QTest::newRow("gap") << int(IDC_FLASH_GAPTIME) << QStringLiteral("间隔 0—2 秒");
        QTest::newRow("answer") << int(IDC_FLASH_ANSWER) << QStringLiteral("答案");
        QTest::newRow("code") << int(IDC_FLASH_CODE) << QStringLiteral("题码");
    }

    void trainerFieldsAreNamedByTheirLabels()
    {
        QFETCH(int, field);
        QFETCH(QString, name);
        CFlashDlg dlg;
        QVERIFY(dlg.Create(IDD_FLASH_DIALOG));
        auto* widget = static_cast<QWidget*>(dlg.GetDlgItem(field)->m_hWnd->Native());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), name);
    }
};

QTEST_MAIN(TestWindowNames)
#include "test_window_names.moc"
