// The drill's arithmetic on its own, without a window: questions, the countdown step and
// exact integers.
#include "drill/countdown.h"
#include "drill/crt_random.h"
#include "drill/exact_integer.h"
#include "drill/question.h"

#include <QtTest>

namespace {
QString Numbers(const Question& q)
{
    QStringList out;
    for (int k = 1; k <= q.count; ++k) out << QString::number(q.numbers[k]);
    return out.join(u' ');
}
}  // namespace

class DrillCore : public QObject {
    Q_OBJECT

private slots:
    void questionsFollowTheGenerator_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QStringList>("numbers");  // consecutive questions
        QTest::addColumn<QStringList>("results");
        QTest::newRow("start-up sums") << 1u << 4 << 15 << true << QStringList{"14 2 7 13", "4 3 13 1"}
                                       << QStringList{"36", "21"};
        QTest::newRow("product past 64 bits") << 963438853u << 8 << 1000 << false
                                              << QStringList{"988 989 967 962 958 942 934 946"}
                                              << QStringList{"724785016881827750589312"};
        QTest::newRow("more than eight: eight") << 963438853u << 9 << 1000 << true
                                                << QStringList{"988 989 967 962 958 942 934 946"}
                                                << QStringList{"7686"};
        QTest::newRow("none: zero") << 1u << 0 << 15 << true << QStringList{""} << QStringList{"0"};
    }

    void questionsFollowTheGenerator()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, count);
        QFETCH(int, maxValue);
        QFETCH(bool, add);
        QFETCH(QStringList, numbers);
        QFETCH(QStringList, results);
        CrtSrand(seed);
        for (int i = 0; i < numbers.size(); ++i) {
            const Question q = DrawQuestion(count, maxValue, add);
            QCOMPARE(Numbers(q), numbers[i]);
            QCOMPARE(QString::fromStdU16String(q.result.ToDecimal()), results[i]);
        }
    }

    void emptyQuestionDrawsNothing()
    {
        CrtSrand(1);
        DrawQuestion(0, 15, true);
        QCOMPARE(Numbers(DrawQuestion(4, 15, true)), QStringLiteral("14 2 7 13"));
    }

    void countdownStep_data()
    {
        QTest::addColumn<int>("showLeft");
        QTest::addColumn<int>("answerLeft");
        QTest::addColumn<bool>("displaying");
        QTest::addColumn<int>("showAfter");
        QTest::addColumn<int>("answerAfter");
        QTest::newRow("display phase") << 4000 << 0 << true << 3800 << 0;
        QTest::newRow("just over one step") << 201 << 2000 << true << 1 << 2000;
        QTest::newRow("last display step") << 200 << 2000 << false << 0 << 1800;
        QTest::newRow("answer phase") << 0 << 1800 << false << 0 << 1600;
        QTest::newRow("answer below a step") << 0 << 150 << false << 0 << 0;
        QTest::newRow("both out") << 0 << 0 << false << 0 << 0;
    }

    void countdownStep()
    {
        QFETCH(int, showLeft);
        QFETCH(int, answerLeft);
        QFETCH(bool, displaying);
        QFETCH(int, showAfter);
        QFETCH(int, answerAfter);
        Countdown c{showLeft, answerLeft};
        QCOMPARE(StepCountdown(c), displaying);
        QCOMPARE(c.showLeft, showAfter);
        QCOMPARE(c.answerLeft, answerAfter);
    }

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
        QTest::newRow("eight times 999") << QList<uint>{999, 999, 999, 999, 999, 999, 999, 999} << 0u
                                         << "992027944069944027992001";
    }

    void exactIntegerArithmetic()
    {
        QFETCH(QList<uint>, factors);
        QFETCH(uint, addend);
        QFETCH(QString, decimal);
        ExactInteger n(factors.isEmpty() ? 0 : 1);
        for (uint f : factors) n *= f;
        n += addend;
        QCOMPARE(QString::fromStdU16String(n.ToDecimal()), decimal);
    }
};

QTEST_APPLESS_MAIN(DrillCore)
#include "test_drill_core.moc"
