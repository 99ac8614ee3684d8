// Controls, notifications, routing by id, and data exchange with validation.
#include "fixture.h"
#include "tests/support/qt/qt_texts.h"
#include "tests/support/recording_presenter.h"

#include "framework/testing.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include <climits>

using fixture::FixtureDialog;

// Drives one FixtureDialog through its Qt widgets and checks what reaches its handlers and
// members. Qt Test calls init and cleanup around each test function and each data row, so every
// case starts with a newly created dialog, default member values and an empty log. Message boxes
// go to the recording presenter, where tests compare their number and text.
class ControlsAndExchange : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};
    std::unique_ptr<FixtureDialog> dlg;

    // The lookup goes by the control's current id, so the button must be asked for as IDC_STOP
    // after one click. An absent id, or a control of another widget class, gives null.
    QLineEdit* Edit(int id) { return qobject_cast<QLineEdit*>(fixture::ControlWidget(*dlg, id)); }
    QPushButton* Button(int id) { return qobject_cast<QPushButton*>(fixture::ControlWidget(*dlg, id)); }

private slots:
    void initTestCase()
    {
        // The resources have to be installed before init creates a dialog, because Create finds
        // its template by id.
        platform::InstallResources(fixture::Resources());
        platform::UseManualClock();
    }

    void init()
    {
        // Starts each case with no message box expected; a test that provokes one sets its own
        // list afterwards.
        boxes.Expect();
        dlg = std::make_unique<FixtureDialog>();
        QVERIFY(dlg->Create(fixture::IDD_FIXTURE));
        // Creation already logs messages, the initial exchange among them, so the log is emptied
        // to leave just what the test causes. The exchanges list is not emptied here.
        dlg->log.clear();
    }

    void cleanup() { dlg.reset(); }

    void initialExchangeFillsControlsAndFocusesFirstTabStop()
    {
        QCOMPARE(Edit(fixture::IDC_FIRST)->text(), QStringLiteral("4"));
        QCOMPARE(Edit(fixture::IDC_SECOND)->text(), QStringLiteral("4000"));
        QCOMPARE(fixture::WidgetOf(dlg.get())->focusWidget(), Edit(fixture::IDC_FIRST));
        QVERIFY(dlg->boundLabel.m_hWnd != nullptr);
        QCOMPARE(dlg->GetDlgItem(fixture::IDC_LABEL), &dlg->boundLabel);  // the bound object answers for it
    }

    void clickRoutesByCurrentId()
    {
        QTest::mouseClick(Button(fixture::IDC_GO), Qt::LeftButton);
        QCOMPARE(dlg->boundButton.GetDlgCtrlID(), int(fixture::IDC_STOP));
        // Once the id has changed, the old one finds nothing, although the same button is still on
        // screen.
        QVERIFY(dlg->GetDlgItem(fixture::IDC_GO) == nullptr);
        QTest::mouseClick(Button(fixture::IDC_STOP), Qt::LeftButton);
        QTest::mouseClick(Button(fixture::IDC_GO), Qt::LeftButton);
        // The third entry needs both swaps to have worked, since the last click looks the button
        // up as IDC_GO again.
        QCOMPARE(dlg->log.filter(QRegularExpression("^(go|stop)$")), QStringList({"go", "stop", "go"}));
    }

    void userEditsNotifyButProgramWritesDoNot()
    {
        QLineEdit* edit = Edit(fixture::IDC_SECOND);
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(dlg->log.filter("edit"), QStringList({"edited"}));
        dlg->GetDlgItem(fixture::IDC_SECOND)->SetWindowText(u"123");
        dlg->UpdateData(FALSE);
        // Two program writes add no "edited": SetWindowText leaves no entry, and UpdateData logs
        // just its exchange while putting the member's 4000 back into the field.
        QCOMPARE(dlg->log.filter(QRegularExpression("edit|exchange")), QStringList({"edited", "exchange"}));
        QGuiApplication::clipboard()->setText(QStringLiteral("77"));
        edit->selectAll();
        // With everything selected, the paste replaces 4000 by 77 in one step and sends one
        // notification, bringing the count to two.
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(edit->text(), QStringLiteral("77"));
        QCOMPARE(dlg->log.count("edited"), 2);
    }

    void digitsOnlyRefusesAnythingElse_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::newRow("letters") << "abc";
        QTest::newRow("digits then letters") << "12a";
        QTest::newRow("sign") << "-5";
        QTest::newRow("full-width digits") << "１２";
        QTest::newRow("blank") << " ";
    }

    void digitsOnlyRefusesAnythingElse()
    {
        QFETCH(QString, pasted);
        QLineEdit* edit = Edit(fixture::IDC_FIRST);
        edit->setFocus();
        // The cursor goes to the end without a selection, so a partly accepted "12a" would show up
        // as 412 instead of 4.
        edit->end(false);
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        // The same text is also tried as typing, but without its ASCII digits, which the field
        // rightly accepts. "12a" leaves "a", while the full-width digits stay in because the
        // pattern covers 0 to 9 alone.
        const QString typed = QString(pasted).remove(QRegularExpression(QStringLiteral("[0-9]")));
        for (const QChar c : typed) {
            // The events are made by hand because a character such as a full-width digit has no Qt
            // key code; the text carries it and the key is 0.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(edit, &press);
        }
        QCOMPARE(edit->text(), QStringLiteral("4"));
        QVERIFY(!dlg->log.contains("edited"));
    }

    void exchangeRunsInTableOrderAndBindsOnce()
    {
        CStatic* bound = &dlg->boundLabel;
        HWND first = bound->m_hWnd;
        dlg->boundButton.SetDlgCtrlID(fixture::IDC_STOP);  // a later exchange must not look it up again
        // Creating the dialog has already run one exchange, whose steps would otherwise precede
        // the ones compared below.
        dlg->exchanges.clear();
        QVERIFY(dlg->UpdateData(TRUE));
        // The table's order, each value step at its own control; the button keeps its new id.
        QCOMPARE(dlg->exchanges, QStringList({"text 10", "int 20", "range 20", "int 21", "range 21", "control 10",
                                              "control 31"}));
        QCOMPARE(bound->m_hWnd, first);
        QCOMPARE(dlg->boundButton.GetDlgCtrlID(), int(fixture::IDC_STOP));
        QVERIFY(boxes.shown.empty());
    }

    void failedExchangeReportsAndStops_data()
    {
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("secondText");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("badField");
        QTest::addColumn<int>("first");   // members afterwards
        QTest::addColumn<int>("second");
        const QString between = QStringLiteral("Please enter an integer between %1 and %2.");
        // Text that is no integer leaves the member at its old 4, whereas an integer outside the
        // limits is stored before the check rejects it, as in the "below" row, where the member
        // becomes 0.
        QTest::newRow("empty") << "" << "100" << "Please enter an integer." << int(fixture::IDC_FIRST) << 4 << 4000;
        QTest::newRow("letters") << "x1" << "100" << "Please enter an integer." << int(fixture::IDC_FIRST) << 4 << 4000;
        QTest::newRow("below") << "0" << "100" << between.arg(2).arg(8) << int(fixture::IDC_FIRST) << 0 << 4000;
        // 4294967302 is 2^32 + 6, so keeping just the low 32 bits would give 6 and pass the 2 to 8
        // check. Saturating to INT_MAX makes the range check fail as it must.
        QTest::newRow("beyond 32 bits") << "4294967302" << "700" << between.arg(2).arg(8) << int(fixture::IDC_FIRST)
                                        << INT_MAX << 4000;
        QTest::newRow("second only, first kept") << "6" << "499" << between.arg(500).arg(60000)
                                                 << int(fixture::IDC_SECOND) << 6 << 499;
        // The second field is empty and so bad as well, but one box appears and the second member
        // keeps 4000, because the exchange ends at the first failure.
        QTest::newRow("two bad: first reported") << "9" << "" << between.arg(2).arg(8) << int(fixture::IDC_FIRST) << 9
                                                 << 4000;
    }

    void failedExchangeReportsAndStops()
    {
        QFETCH(QString, firstText);
        QFETCH(QString, secondText);
        QFETCH(QString, message);
        QFETCH(int, badField);
        QFETCH(int, first);
        QFETCH(int, second);
        // Setting the text from code gets letters into a digits-only field, which typing and
        // pasting refuse.
        Edit(fixture::IDC_FIRST)->setText(firstText);
        Edit(fixture::IDC_SECOND)->setText(secondText);
        // Focus is moved away first, so finding it on the bad field later proves that the failed
        // exchange put it there.
        Button(fixture::IDC_GO)->setFocus();
        boxes.Expect({message.toStdU16String()});

        QVERIFY(!dlg->UpdateData(TRUE));
        QCOMPARE(int(boxes.shown.size()), 1);
        QCOMPARE(QString::fromStdU16String(std::u16string(boxes.shown[0].text.View())), message);
        QCOMPARE(boxes.shown[0].type, MB_OK | MB_ICONEXCLAMATION);
        QCOMPARE(QString::fromStdU16String(std::u16string(boxes.shown[0].title.View())),
                 QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
        QCOMPARE(dlg->first, first);
        QCOMPARE(dlg->second, second);
        QLineEdit* bad = Edit(badField);
        QCOMPARE(fixture::WidgetOf(dlg.get())->focusWidget(), bad);
        // The whole text is selected so the user can type over it; in the empty row both sides are
        // empty strings.
        QCOMPARE(bad->selectedText(), bad->text());
    }

    void limitsPass_data()
    {
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<QString>("secondText");
        QTest::newRow("low") << "2" << "500";
        QTest::newRow("high") << "8" << "60000";
        // Leading zeros must not switch the number to octal: "0008" has to be read as 8, the upper
        // limit.
        QTest::newRow("leading zeros") << "0008" << "060000";
    }

    void limitsPass()
    {
        QFETCH(QString, firstText);
        QFETCH(QString, secondText);
        Edit(fixture::IDC_FIRST)->setText(firstText);
        Edit(fixture::IDC_SECOND)->setText(secondText);
        QVERIFY(dlg->UpdateData(TRUE));
        QVERIFY(boxes.shown.empty());
    }

    void controlsShowHideAndReportPlaces()
    {
        CWnd* label = dlg->GetDlgItem(fixture::IDC_LABEL);
        QVERIFY(label->IsWindowVisible());
        label->ShowWindow(SW_HIDE);
        QVERIFY(!label->IsWindowVisible());
        label->ShowWindow(SW_SHOWNORMAL);
        QVERIFY(label->IsWindowVisible());

        CRect rect;
        label->GetWindowRect(rect);
        // GetWindowRect answers in screen coordinates, so the rectangle is converted before it is
        // compared with the template's position.
        dlg->ScreenToClient(rect);
        QCOMPARE(rect, CRect(15, 15, 105, 45));  // 10, 10, 60 × 20 units at 1.5 pixels each
        dlg->GetClientRect(rect);
        QCOMPARE(rect, CRect(0, 0, 255, 105));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(fixture::WidgetOf(dlg.get())->minimumSize(), fixture::WidgetOf(dlg.get())->maximumSize());
    }

    void rebindingLetsGoOfTheFormerControl()
    {
        CStatic wnd;
        QVERIFY(wnd.SubclassDlgItem(fixture::IDC_HINT, dlg.get()));
        // Binding the same object a second time must release the hint, or two controls would
        // answer with one object.
        QVERIFY(wnd.SubclassDlgItem(fixture::IDC_BOX, dlg.get()));
        QVERIFY(dlg->GetDlgItem(fixture::IDC_HINT) != &wnd);
        QCOMPARE(dlg->GetDlgItem(fixture::IDC_BOX), &wnd);
    }

    void missingControlIsNotFatal()
    {
        QVERIFY(dlg->GetDlgItem(4242) == nullptr);
        CStatic unbound;
        QVERIFY(!unbound.SubclassDlgItem(4242, dlg.get()));
        // Without a window behind it, the object ignores the text and later reads back as empty.
        unbound.SetWindowText(u"nowhere");
        CString text;
        unbound.GetWindowText(text);
        QVERIFY(text.IsEmpty());
    }
};

QTEST_MAIN(ControlsAndExchange)
#include "test_controls_and_exchange.moc"
