// A handler that throws: the fault stops where the toolkit's event became a message, is
// reported in words (once while it repeats), and leaves no window on the dispatch stack.
// Each case fails with a text of its own, as a repeat of the last fault is not shown.
#include "fixture.h"

#include "framework/testing.h"
#include "tests/support/recording_presenter.h"

#include <QPushButton>
#include <QtTest>

#include <stdexcept>

namespace {

enum class Fault { None,
                   Std,
                   Other };

void Raise(Fault fault, const char* what)
{
    if (fault == Fault::Std) throw std::runtime_error(what);
    if (fault == Fault::Other) throw 42;
}

class FaultyDialog : public CDialog {
public:
    FaultyDialog() : CDialog(fixture::IDD_FIXTURE) {}

    Fault onGo = Fault::None;
    const char* goFault = "boom";
    bool failPaint = false;
    bool destroyBeforeThrowing = false;
    int goodTicks = 0;
    int clicks = 0;

protected:
    void OnGo()
    {
        ++clicks;
        if (destroyBeforeThrowing) DestroyWindow();
        Raise(onGo, goFault);
    }
    void OnTimer(UINT_PTR id)
    {
        if (id == 1) throw std::runtime_error("tick");
        ++goodTicks;
    }
    void OnPaint()
    {
        CPaintDC dc(this);
        if (failPaint) throw std::runtime_error("paint");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FaultyDialog, CDialog)
    ON_BN_CLICKED(fixture::IDC_GO, &FaultyDialog::OnGo)
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

QPushButton* GoButton(FaultyDialog& dlg)
{
    return qobject_cast<QPushButton*>(fixture::ControlWidget(dlg, fixture::IDC_GO));
}

}  // namespace

class Faults : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes;

    QStringList Reports() const
    {
        QStringList out;
        for (const auto& box : boxes.shown) out << QString::fromStdU16String(std::u16string(box.text.View()));
        return out;
    }

private slots:
    void initTestCase()
    {
        platform::InstallResources(fixture::Resources());
        platform::UseManualClock();
        platform::SetMessageBoxPresenter(&boxes);
    }

    void init() { boxes.shown.clear(); }

    void clickFaultIsReportedAndTheWindowGoesOn_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("report");
        QTest::newRow("standard exception") << Fault::Std << QStringLiteral("程序内部出错：boom");
        QTest::newRow("anything else") << Fault::Other << QStringLiteral("程序内部出错：未知错误");
    }

    void clickFaultIsReportedAndTheWindowGoesOn()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, report);
        FaultyDialog dlg;
        dlg.onGo = fault;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        QTest::mouseClick(GoButton(dlg), Qt::LeftButton);
        QCOMPARE(Reports(), QStringList{report});
        QCOMPARE(CWnd::GetActiveHandler(), nullptr);
        // The window still takes messages and its handler runs again; the same fault
        // is not shown twice.
        QVERIFY(dlg.m_hWnd);
        QTest::mouseClick(GoButton(dlg), Qt::LeftButton);
        QCOMPARE(dlg.clicks, 2);
        QCOMPARE(Reports().size(), 1);
    }

    void faultAfterDestroyLeavesNoDeadWindow()
    {
        auto dlg = std::make_unique<FaultyDialog>();
        dlg->onGo = Fault::Std;
        dlg->goFault = "gone";
        dlg->destroyBeforeThrowing = true;
        QVERIFY(dlg->Create(fixture::IDD_FIXTURE));
        QTest::mouseClick(GoButton(*dlg), Qt::LeftButton);
        QCOMPARE(Reports(), QStringList{QStringLiteral("程序内部出错：gone")});
        QVERIFY(!dlg->m_hWnd);
        dlg.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(CWnd::GetActiveHandler(), nullptr);
        // A dialog opened now finds no dead owner on the stack.
        FaultyDialog next;
        QVERIFY(next.Create(fixture::IDD_FIXTURE));
        QVERIFY(!fixture::WidgetOf(&next)->parentWidget());
    }

    void tickFaultSparesTheOtherTimers()
    {
        FaultyDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        dlg.SetTimer(1, 100);
        dlg.SetTimer(2, 100);
        platform::AdvanceClock(300);
        QCOMPARE(dlg.goodTicks, 3);
        QCOMPARE(Reports(), QStringList{QStringLiteral("程序内部出错：tick")});
        QCOMPARE(CWnd::GetActiveHandler(), nullptr);
    }

    void paintFaultIsReported()
    {
        FaultyDialog dlg;
        dlg.failPaint = true;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        const QImage image = fixture::WidgetOf(&dlg)->grab().toImage();
        QVERIFY(!image.isNull());
        QCOMPARE(Reports(), QStringList{QStringLiteral("程序内部出错：paint")});
        QCOMPARE(CWnd::GetActiveHandler(), nullptr);
    }

    // Called directly, a handler's fault reaches the caller, and the dispatch state is
    // as it was before.
    void directSendRestoresTheDispatchState()
    {
        FaultyDialog dlg;
        dlg.onGo = Fault::Std;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 dlg.SendMessage(WM_COMMAND, MAKEWPARAM(fixture::IDC_GO, BN_CLICKED), 0));
        QCOMPARE(CWnd::GetActiveHandler(), nullptr);
        QVERIFY(Reports().isEmpty());
    }
};

QTEST_MAIN(Faults)
#include "test_faults.moc"
