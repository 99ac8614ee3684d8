// The framework's controls as Qt's accessibility layer shows them to a screen reader: roles,
// names, descriptions and reading order. The events a changed text raises need a live
// accessibility bridge, which no offscreen run has: e2e_screen_reader.sh hears them.
#include "framework/framework.h"
#include "framework/spoken_text.h"
#include "framework/testing.h"
#include "framework/window.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QtTest>

namespace {

enum : int {
    IDD_READ = 700,
    IDC_NUMBER = 10,  // a number field, blank at first
    IDC_TEXT = 11,
    IDC_ICON = 12,
    IDC_FIELD = 20,
    IDC_RUN = 30,
    IDC_FRAME = 40,
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Row order is the expected reading order: dialogIsNamedByItsTitleAndReadInTemplateOrder lists the
// same ids in the same sequence, so a new or moved row must change there too. The group box comes
// last although its rectangle surrounds the first three controls, so reading by position would
// give another order.
const platform::ControlTemplate kControls[] = {
    {platform::ControlKind::Static, u"  ", IDC_NUMBER, 10, 10, 40, 20, kChild | SS_CENTER | SS_CENTERIMAGE, 0, 0},
    {platform::ControlKind::Static, u"每天练一练", IDC_TEXT, 60, 10, 80, 10, kChild | SS_LEFT, 0, 0},
    {platform::ControlKind::Icon, u"", IDC_ICON, 150, 10, 21, 21, kChild | SS_ICON, 0, 1},
    {platform::ControlKind::Edit, u"15", IDC_FIELD, 10, 40, 40, 14, kChild | WS_BORDER | WS_TABSTOP | ES_NUMBER, 0, 0},
    {platform::ControlKind::PushButton, u"开始", IDC_RUN, 60, 40, 50, 14, kChild | WS_TABSTOP, 0, 0},
    {platform::ControlKind::GroupBox, u"", IDC_FRAME, 4, 4, 180, 34, kChild | BS_GROUPBOX, 0, 0},
};
const platform::DialogTemplate kDialogs[] = {
    {IDD_READ, 0, 0, 190, 60, DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, u"朗读", u"宋体", 9,
     kControls},
};
const platform::ResourceBundle kResources{kDialogs, {}, {}, nullptr};

}  // namespace

// QtTest runs init() and cleanup() around each test function and each data row, so every run gets
// a new dialog and no name, description or text set by one reaches the next.
class TestAccessibility : public QObject {
    Q_OBJECT

    std::unique_ptr<CDialog> m_dialog;

    QWidget* Widget(int id) const { return static_cast<QWidget*>(m_dialog->GetDlgItem(id)->m_hWnd->Native()); }
    // Qt creates the interface on the first query and keeps it while the widget lives, so callers
    // neither delete it nor hold it past cleanup().
    QAccessibleInterface* Read(int id) const { return QAccessible::queryAccessibleInterface(Widget(id)); }
    QAccessibleInterface* ReadDialog() const
    {
        return QAccessible::queryAccessibleInterface(static_cast<QWidget*>(m_dialog->m_hWnd->Native()));
    }

private slots:
    void initTestCase()
    {
        // init() creates its dialog by id from these resources, so they must be in place before
        // the first test.
        platform::InstallResources(kResources);
    }

    void init()
    {
        m_dialog = std::make_unique<CDialog>(IDD_READ);
        QVERIFY(m_dialog->Create(IDD_READ));
    }

    void cleanup() { m_dialog.reset(); }

    // Blanks go only at the ends, tabs, line breaks and the ideographic space U+3000 included; the
    // four inside the address row stay. Text of nothing but blanks ends up empty.
    void spokenText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("spoken");
        QTest::newRow("a blank field") << QStringLiteral("  ") << QString();
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("a number") << QStringLiteral("14") << QStringLiteral("14");
        QTest::newRow("blanks around") << QStringLiteral(" 14\t") << QStringLiteral("14");
        QTest::newRow("ideographic spaces") << QStringLiteral(u"\u3000稍后显示\u3000") << QStringLiteral(u"稍后显示");
        QTest::newRow("blanks inside stay") << QStringLiteral(u"来源：    a.org\n") << QStringLiteral(u"来源：    a.org");
        QTest::newRow("line breaks only") << QStringLiteral("\r\n\n") << QString();
    }

    void spokenText()
    {
        QFETCH(QString, text);
        QFETCH(QString, spoken);
        // The result is a view that may point into the argument, so text has to outlive read. The
        // length is passed explicitly: " 14\t" goes in as four units and comes back as two.
        const std::u16string_view read = platform::detail::SpokenText(std::u16string_view(QStringView(text).utf16(), std::size_t(text.size())));
        QCOMPARE(QString::fromUtf16(read.data(), qsizetype(read.size())), spoken);
    }

    void eachKindHasItsRoleAndReadsItsText_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        // The int() casts matter: QtTest checks each value against its column's type, and an
        // enumerator is not an int.
        QTest::newRow("blank static") << int(IDC_NUMBER) << int(QAccessible::StaticText) << QString();
        QTest::newRow("static") << int(IDC_TEXT) << int(QAccessible::StaticText) << QStringLiteral("每天练一练");
        QTest::newRow("icon") << int(IDC_ICON) << int(QAccessible::Graphic) << QString();
        // The field holds 15, but that is its value and not a name, so an unnamed field has an
        // empty name.
        QTest::newRow("edit, unnamed") << int(IDC_FIELD) << int(QAccessible::EditableText) << QString();
        QTest::newRow("push button") << int(IDC_RUN) << int(QAccessible::Button) << QStringLiteral("开始");
        QTest::newRow("group box") << int(IDC_FRAME) << int(QAccessible::Grouping) << QString();
    }

    void eachKindHasItsRoleAndReadsItsText()
    {
        QFETCH(int, id);
        QFETCH(int, role);
        QFETCH(QString, name);
        QAccessibleInterface* read = Read(id);
        QVERIFY(read);
        QCOMPARE(int(read->role()), role);
        QCOMPARE(read->text(QAccessible::Name), name);
    }

    void dialogIsNamedByItsTitleAndReadInTemplateOrder()
    {
        QAccessibleInterface* dialog = ReadDialog();
        QCOMPARE(dialog->role(), QAccessible::Dialog);
        QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("朗读"));
        // The stacking puts earlier controls above later ones; the reader still goes in order.
        const int ids[] = {IDC_NUMBER, IDC_TEXT, IDC_ICON, IDC_FIELD, IDC_RUN, IDC_FRAME};
        // The count comes first so that child(i) stays in range and an extra child would not go
        // unnoticed.
        QCOMPARE(dialog->childCount(), int(std::size(ids)));
        for (int i = 0; i < int(std::size(ids)); ++i) {
            QCOMPARE(dialog->child(i)->object(), Widget(ids[i]));
            QCOMPARE(dialog->indexOfChild(Read(ids[i])), i);
        }
        // The same interface is read again: the name has to follow the title, not stay as it was
        // when first queried.
        m_dialog->SetWindowText(u"朗读 2");
        QCOMPARE(dialog->text(QAccessible::Name), QStringLiteral("朗读 2"));
    }

    void staticTextIsReadAsText()
    {
        // Four characters go in, and both the text interface and the name must give just the two
        // that are spoken.
        m_dialog->GetDlgItem(IDC_NUMBER)->SetWindowText(u" 14 ");
        QAccessibleTextInterface* text = Read(IDC_NUMBER)->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 2);
        QCOMPARE(text->text(0, 2), QStringLiteral("14"));
        QCOMPARE(Read(IDC_NUMBER)->text(QAccessible::Name), QStringLiteral("14"));
        // An icon shows no text, so it must offer no text interface at all.
        QVERIFY(!Read(IDC_ICON)->textInterface());
    }

    void givenNameAndDescription()
    {
        CWnd* field = m_dialog->GetDlgItem(IDC_FIELD);
        field->SetAccessibleName(u"最大取值");
        field->SetAccessibleDescription(u"2—1000");
        QCOMPARE(Read(IDC_FIELD)->text(QAccessible::Name), QStringLiteral("最大取值"));
        QCOMPARE(Read(IDC_FIELD)->text(QAccessible::Description), QStringLiteral("2—1000"));
        QCOMPARE(Read(IDC_FIELD)->text(QAccessible::Value), QStringLiteral("15"));
        field->SetAccessibleDescription(u"");
        QCOMPARE(Read(IDC_FIELD)->text(QAccessible::Description), QString());

        // A static the program names keeps that name whatever its text.
        CWnd* text = m_dialog->GetDlgItem(IDC_TEXT);
        // The text changes while the given name hides it. Once that name is cleared, the control
        // reads as its current text, 每天练两练, not the template's.
        text->SetAccessibleName(u"口号");
        text->SetWindowText(u"每天练两练");
        QCOMPARE(Read(IDC_TEXT)->text(QAccessible::Name), QStringLiteral("口号"));
        text->SetAccessibleName(u"");
        QCOMPARE(Read(IDC_TEXT)->text(QAccessible::Name), QStringLiteral("每天练两练"));
        // The icon, named, says it.
        m_dialog->GetDlgItem(IDC_ICON)->SetAccessibleName(u"图标");
        QCOMPARE(Read(IDC_ICON)->text(QAccessible::Name), QStringLiteral("图标"));
    }
};

// Supplies main() with the QApplication that widgets need. The .moc include is required because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
