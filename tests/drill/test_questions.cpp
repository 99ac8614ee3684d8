// Question generation: the numbers the generator gives, and exact results in both modes.
#include "tests/support/main_window_harness.h"

#include "drill/exact_integer.h"

#include <QtTest>

// Drives the drill's window through its own controls and a clock the tests advance, and checks
// which numbers a seed gives and that sums and products come out exact. Each test row gets a fresh
// dialog from init, sets it up through ResumeWith, compares the shown numbers, then moves the
// clock to reveal the answer. The big-integer arithmetic is also tested directly, without using
// the dialog's controls.
class Questions : public QObject {
    Q_OBJECT

    ExpectedBoxes boxes;
    std::unique_ptr<MainWindowHarness> dlg;

    // Pauses, enters the settings, and resumes with the generator at `seed`.
    void ResumeWith(const QString& maxValue, const QString& count, unsigned seed, bool product)
    {
        // The same button pauses and resumes, so the drill must be running on entry for this click
        // to pause it.
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        dlg->Edit(IDC_MAXVALUE)->setText(maxValue);
        dlg->Edit(IDC_COUNT)->setText(count);
        // Equal flags mean the wrong mode: a product is wanted while m_bAdd is set, or a sum while
        // it is clear.
        if (product == dlg->m_bAdd) dlg->SendMessage(WM_SYSCOMMAND, IDM_TOGGLEMODE, 0);
        // Seeded last before resuming, so the first question draws from the start of the seed's
        // sequence.
        CrtSrand(seed);
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        QVERIFY(boxes.shown.empty());
    }

    QString RevealedAnswer()
    {
        // Passing the show time moves a question just shown on to its answer.
        platform::AdvanceClock(dlg->m_nShowTime);
        return dlg->Text(IDC_ANSWER);
    }

private slots:
    void initTestCase()
    {
        QCOMPARE(AfxGetApp(), &theApp);
    }

    void init()
    {
        boxes.Expect();
        dlg = MainWindowHarness::StartFresh();
        QVERIFY(dlg);
    }

    void cleanup() { dlg.reset(); }

    void exactIntegerArithmetic_data()
    {
        QTest::addColumn<QList<uint>>("factors");
        QTest::addColumn<uint>("addend");
        QTest::addColumn<QString>("decimal");
        QTest::newRow("zero") << QList<uint>{} << 0u << "0";
        QTest::newRow("sum") << QList<uint>{} << 36u << "36";
        QTest::newRow("past 32 bits") << QList<uint>{65536, 65536} << 1u << "4294967297";
        QTest::newRow("past 64 bits") << QList<uint>{4294967295u, 4294967295u, 4294967295u} << 0u
                                      << "79228162458924105385300197375";
        // The largest product the drill can ask for with eight numbers below 1000, far past 64
        // bits.
        QTest::newRow("eight times 999") << QList<uint>{999, 999, 999, 999, 999, 999, 999, 999} << 0u
                                         << "992027944069944027992001";
    }

    void exactIntegerArithmetic()
    {
        QFETCH(QList<uint>, factors);
        QFETCH(uint, addend);
        QFETCH(QString, decimal);
        // A product has to start from 1; with no factors, 0 leaves just the addend, so the "sum"
        // row gives 0 + 36.
        ExactInteger n(factors.isEmpty() ? 0 : 1);
        for (uint f : factors) n *= f;
        n += addend;
        QCOMPARE(QString::fromStdU16String(n.ToDecimal()), decimal);
    }

    void largestValueTwoGivesOnlyOnes_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<bool>("product");
        QTest::addColumn<QString>("result");
        QTest::newRow("sum of 2") << "2" << false << "2";
        QTest::newRow("sum of 8") << "8" << false << "8";
        QTest::newRow("product of 8") << "8" << true << "1";
    }

    void largestValueTwoGivesOnlyOnes()
    {
        QFETCH(QString, count);
        QFETCH(bool, product);
        QFETCH(QString, result);
        // The maximum is exclusive: with 2, only 1 can be drawn, so eight numbers sum to 8 and
        // multiply to 1.
        ResumeWith(QStringLiteral("2"), count, 1, product);
        QCOMPARE(dlg->ShownNumbers(), QStringList(count.toInt(), QStringLiteral("1")));
        QCOMPARE(RevealedAnswer(), result);
    }

    void productIsExact_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<QString>("product");
        // Already over 2^64, about 1.8e19, so 64-bit arithmetic would fail this row.
        QTest::newRow("first draws") << 1u << "42 486 341 527 189 740 490 388" << "97537559172004828800";
        QTest::newRow("all near 999") << 963438853u << "988 989 967 962 958 942 934 946"
                                      << "724785016881827750589312";
    }

    void productIsExact()
    {
        QFETCH(unsigned, seed);
        QFETCH(QString, numbers);
        QFETCH(QString, product);
        ResumeWith(QStringLiteral("1000"), QStringLiteral("8"), seed, true);
        QCOMPARE(dlg->ShownNumbers().join(u' '), numbers);
        // Until the show time has passed, the answer box holds only a placeholder.
        QCOMPARE(dlg->Text(IDC_ANSWER), QStringLiteral("稍后显示"));
        QCOMPARE(RevealedAnswer(), product);
    }

    void sumOfEightStaysInRange()
    {
        ResumeWith(QStringLiteral("1000"), QStringLiteral("8"), 963438853u, false);
        QCOMPARE(RevealedAnswer(), QStringLiteral("7686"));  // 988 + 989 + ... + 946
        for (int i = 0; i < 200; ++i) {
            // Starting from a revealed answer, one answer time plus one show time lands on the
            // next question's revealed answer.
            platform::AdvanceClock(dlg->m_nShowTime + dlg->m_nAnswerTime);
            int sum = 0;
            for (const QString& n : dlg->ShownNumbers()) {
                QVERIFY(n.toInt() >= 1 && n.toInt() <= 999);
                sum += n.toInt();
            }
            QCOMPARE(dlg->Result(), QString::number(sum));
        }
    }
};

QTEST_MAIN(Questions)
#include "test_questions.moc"
