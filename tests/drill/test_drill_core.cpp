// The drill's arithmetic on its own, without a window: questions, the countdown step and
// exact integers.
#include "drill/countdown.h"
#include "drill/crt_random.h"
#include "drill/exact_integer.h"
#include "drill/question.h"

#include <QtTest>

#include <span>
#include <vector>

namespace {
QString Text(std::span<const int> numbers)
{
    QStringList out;
    for (const int number : numbers) out << QString::number(number);
    return out.join(u' ');
}

// SkipEmptyParts makes an empty text give an empty vector. Without it the empty string would split
// into one empty word, which toInt turns into a single 0, and the "none" rows would test one
// number instead of none.
std::vector<int> Numbers(const QString& text)
{
    std::vector<int> numbers;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) numbers.push_back(word.toInt());
    return numbers;
}
}  // namespace

class DrillCore : public QObject {
    Q_OBJECT

private slots:
    // Each question draws as many numbers as its row shows, one after the other.
    void numbersFollowTheGenerator_data()
    {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QStringList>("numbers");  // consecutive questions
        QTest::newRow("start-up") << 1u << 15 << QStringList{"14 2 7 13", "4 3 13 1"};
        // The largest value itself is not drawn: with 2 the one possible number is 1, and with 15
        // the rows reach 14 at most.
        QTest::newRow("largest value 2: all ones") << 1u << 2 << QStringList{"1 1 1 1 1 1 1 1"};
        QTest::newRow("eight below 1000") << 963438853u << 1000 << QStringList{"988 989 967 962 958 942 934 946"};
        // An empty question must leave the generator where it was, so the question after it still
        // gets the first four numbers of seed 1.
        QTest::newRow("none draws nothing") << 1u << 15 << QStringList{"", "14 2 7 13"};
    }

    void numbersFollowTheGenerator()
    {
        QFETCH(unsigned, seed);
        QFETCH(int, maxValue);
        QFETCH(QStringList, numbers);
        // Seed once per row, before the loop. Seeding again for the second question would repeat
        // 14 2 7 13 instead of going on to 4 3 13 1.
        CrtSrand(seed);
        for (const QString& expected : numbers) {
            // The expected text sets how many numbers are asked for: DrawNumbers fills the
            // elements the vector already has.
            std::vector<int> drawn(Numbers(expected).size());
            DrawNumbers(drawn, maxValue);
            QCOMPARE(Text(drawn), expected);
        }
    }

    void resultOfTheNumbers_data()
    {
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<bool>("add");
        QTest::addColumn<QString>("result");
        QTest::newRow("sum") << "14 2 7 13" << true << "36";
        QTest::newRow("largest sum") << "999 999 999 999 999 999 999 999" << true << "7992";
        QTest::newRow("product from the first factor") << "3 5" << false << "15";
        QTest::newRow("product of ones") << "1 1" << false << "1";
        QTest::newRow("product past 64 bits") << "988 989 967 962 958 942 934 946" << false
                                              << "724785016881827750589312";
        QTest::newRow("sum of none") << "" << true << "0";
        // No numbers give 0 even when multiplying, not the 1 of an empty product.
        QTest::newRow("product of none") << "" << false << "0";
    }

    void resultOfTheNumbers()
    {
        QFETCH(QString, numbers);
        QFETCH(bool, add);
        QFETCH(QString, result);
        QCOMPARE(QString::fromStdU16String(QuestionResult(Numbers(numbers), add).ToDecimal()), result);
    }

    // One step is 200 ms. A step that uses up the display time also takes 200 from the answer
    // time, so 200/2000 becomes 0/1800, while 201/2000 becomes 1/2000 and still counts as
    // displaying. A rest below one step stops at 0: 150 becomes 0, not -50.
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
        // The step changes c in place and returns whether the display phase goes on, so it has to
        // run before the two fields are compared.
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
        // Three times the largest 32-bit factor, which makes the carry between digits as large as
        // multiplying by a uint can.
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
        // Start from 1 so that the first factor survives the multiplication, but from 0 without
        // factors, so that the addend alone is the result: 0 + 36 gives 36.
        ExactInteger n(factors.isEmpty() ? 0 : 1);
        for (uint f : factors) n *= f;
        n += addend;
        QCOMPARE(QString::fromStdU16String(n.ToDecimal()), decimal);
    }
};

QTEST_APPLESS_MAIN(DrillCore)
#include "test_drill_core.moc"
