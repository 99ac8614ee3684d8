// The core's rule for a single-line static control's text that is wider than the control,
// with a measure whose every character is half the font's size wide and each line the
// size high: where it shrinks, where a small font still stands, where and how it wraps.
#include "framework/edge.h"

#include <QtTest>

#include <algorithm>
#include <string>

namespace {

platform::edge::TextExtent HalfEmCharacters(int size, std::u16string_view text)
{
    int lines = 1, longest = 0, current = 0;
    for (char16_t c : text) {
        if (c == u'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return {(longest * size + 1) / 2, lines * size};
}

}  // namespace

class TextFit : public QObject {
    Q_OBJECT

private slots:
    void fit_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fullSize");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("shown");

        const QString product = QStringLiteral("992027944069944027992001");
        const QString halves = QStringLiteral("992027944069\n944027992001");
        QTest::newRow("fits at its own size") << 100 << 40 << 20 << "1234" << 20 << "1234";
        QTest::newRow("shrinks while readable") << 100 << 40 << 20 << "1234567890123" << 15 << "1234567890123";
        QTest::newRow("a small font that fits stands") << 100 << 40 << 10 << "1234" << 10 << "1234";
        QTest::newRow("wraps below readable") << 100 << 60 << 20 << product << 16 << halves;
        QTest::newRow("two lines limited by height") << 100 << 20 << 20 << product << 10 << halves;
        QTest::newRow("odd length: the first line longer") << 10 << 100 << 20 << "12345" << 6 << "123\n45";
        QTest::newRow("nothing fits: the smallest two lines") << 1 << 1 << 20 << "12345" << 1 << "123\n45";
    }

    void fit()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fullSize);
        QFETCH(QString, text);
        QFETCH(int, size);
        QFETCH(QString, shown);
        const platform::edge::FittedText fit =
            platform::edge::FitText(text.toStdU16String(), width, height, fullSize, HalfEmCharacters);
        QCOMPARE(fit.pixelSize, size);
        QCOMPARE(QString::fromStdU16String(fit.text), shown);
        QCOMPARE(fit.twoLines, shown.contains(u'\n'));
    }
};

QTEST_GUILESS_MAIN(TextFit)
#include "test_text_fit.moc"
