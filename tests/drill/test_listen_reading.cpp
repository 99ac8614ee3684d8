// How a round is read aloud for 听心算: numbers in the usual reading, the tones that change,
// a round's 减 and 等于, and the clip list the speech tool makes.
#include "drill/listen/reading.h"

#include <QtTest>

using namespace listen;

namespace {
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// The characters said ("一万零一十"); of a round, a comma after each utterance but the last.
std::u16string Text(std::span<const Clip> clips)
{
    std::u16string text;
    for (Clip c : clips) text += Info(c).text;
    return text;
}
std::u16string Text(std::span<const std::vector<Clip>> reading)
{
    std::u16string text;
    for (std::size_t i = 0; i < reading.size(); ++i) text += (i ? u"，" : u"") + Text(reading[i]);
    return text;
}

QString Names(std::span<const Clip> clips)
{
    QStringList out;
    for (Clip c : clips) out << QLatin1String(Info(c).name);
    return out.join(u' ');
}

// The number a canonical reading says, written from the classroom rules alone; -1 for
// anything else: a 零 that skips no place, a missing 零 (一千五 is 1500, not 1005), 一十 at the
// start, 十 without 一 after the start, 二 before 千 or 万, 两 anywhere else.
int ReadBack(const QString& text)
{
    if (text == QStringLiteral("零")) return 0;
    const QString digits = QStringLiteral("零一二三四五六七八九");
    const QString units = QStringLiteral("十百千万");
    constexpr int kUnitValue[] = {10, 100, 1000, 10000};
    constexpr int kNone = 100000;  // above every unit: nothing placed yet
    int total = 0, last = kNone, pending = -1;
    bool zero = false, pendingLiang = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'零') {
            if (zero || pending >= 0 || last == kNone) return -1;
            zero = true;
        } else if (const qsizetype d = digits.indexOf(c); d > 0 || c == u'两') {
            if (pending >= 0) return -1;
            pending = c == u'两' ? 2 : int(d);
            pendingLiang = c == u'两';
        } else if (const qsizetype u = units.indexOf(c); u >= 0) {
            const int value = kUnitValue[u];
            if (pending < 0) {
                if (value != 10 || i != 0) return -1;
                pending = 1;
            } else if (pending == 1 && value == 10 && last == kNone) {
                return -1;
            }
            if (value >= last) return -1;
            if (last != kNone && (zero ? value * 10 >= last : value * 10 != last)) return -1;
            if (pending == 2 && pendingLiang != (value >= 1000)) return -1;
            total += pending * value;
            last = value;
            pending = -1;
            zero = false;
        } else {
            return -1;
        }
    }
    if (pending >= 0) {
        if (pendingLiang) return -1;
        if (last != kNone && (zero ? last < 100 : last != 10)) return -1;
        total += pending;
    } else if (zero) {
        return -1;
    }
    return total;
}

std::vector<std::int64_t> Terms(const QString& text)
{
    std::vector<std::int64_t> terms;
    if (!text.isEmpty())
        for (const QString& t : text.split(u' ')) terms.push_back(t.toLongLong());
    return terms;
}
}  // namespace

class ListenReading : public QObject {
    Q_OBJECT

private slots:
    void numbersReadAsInClass_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        const auto row = [](int n, const char16_t* text) { QTest::addRow("%d", n) << n << QString::fromUtf16(text); };
        // Zero, the digits and every power of ten.
        row(0, u"零");
        row(1, u"一");
        row(2, u"二");
        row(9, u"九");
        row(10, u"十");
        row(100, u"一百");
        row(1000, u"一千");
        row(10000, u"一万");
        row(99999, u"九万九千九百九十九");
        // 十 alone only at the start.
        for (int n = 11; n <= 19; ++n)
            QTest::addRow("%d", n) << n << QStringLiteral("十") + QString(QChar(u"一二三四五六七八九"[n - 11]));
        row(20, u"二十");
        row(110, u"一百一十");
        row(115, u"一百一十五");
        row(10010, u"一万零一十");
        row(10015, u"一万零一十五");
        // Zeros inside: one 零 for a run; zeros at the end: none.
        row(105, u"一百零五");
        row(1005, u"一千零五");
        row(1050, u"一千零五十");
        row(1500, u"一千五百");
        row(10001, u"一万零一");
        row(10100, u"一万零一百");
        row(10500, u"一万零五百");
        row(30303, u"三万零三百零三");
        row(40040, u"四万零四十");
        row(50005, u"五万零五");
        row(60600, u"六万零六百");
        row(70000, u"七万");
        row(80800, u"八万零八百");
        row(11000, u"一万一千");
        // 两 before 千 and 万, 二 before 百 and 十 and alone.
        row(200, u"二百");
        row(222, u"二百二十二");
        row(2000, u"两千");
        row(2002, u"两千零二");
        row(20000, u"两万");
        row(22222, u"两万两千二百二十二");
        row(12020, u"一万两千零二十");
    }

    void numbersReadAsInClass()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(Q(Text(NumberClips(number))), text);
    }

    // The clips a number and a round are said with, where a tone changes and where it must not.
    void clipsCarryTheSpokenTone_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("clips");
        QTest::newRow("一 alone and at the end") << QStringLiteral("11") << QStringLiteral("shi yi dengyu");
        QTest::newRow("一 before 十 after a unit") << QStringLiteral("110") << QStringLiteral("yi4 bai yi shi dengyu");
        QTest::newRow("一 before 千 and 万") << QStringLiteral("11001") << QStringLiteral("yi2 wan yi4 qian ling yi dengyu");
        QTest::newRow("五百, 九百") << QStringLiteral("595 900") << QStringLiteral("wu2 bai jiu shi wu jiu2 bai dengyu");
        QTest::newRow("一百五十 keeps bǎi") << QStringLiteral("150") << QStringLiteral("yi4 bai wu shi dengyu");
        QTest::newRow("减 before 五, 九, 两") << QStringLiteral("9 -5 -9 -2000") << QStringLiteral("jiu jian2 wu jian2 jiu jian2 liang qian dengyu");
        QTest::newRow("减 before the risen 五") << QStringLiteral("600 -500") << QStringLiteral("liu bai jian wu2 bai dengyu");
        QTest::newRow("减 before other tones") << QStringLiteral("30 -1 -2 -3 -10") << QStringLiteral("san shi jian yi jian er jian san jian shi dengyu");
    }

    void clipsCarryTheSpokenTone()
    {
        QFETCH(QString, terms);
        QFETCH(QString, clips);
        QStringList said;
        for (const auto& utterance : RoundReading(Terms(terms))) said << Names(utterance);
        QCOMPARE(said.join(u' '), clips);
    }

    // A round's utterances and its text as the screen reader says it.
    void roundsReadTermByTerm_data()
    {
        QTest::addColumn<QString>("terms");
        QTest::addColumn<QString>("text");
        QTest::newRow("added only") << QStringLiteral("8 3") << QStringLiteral("八，三，等于");
        QTest::newRow("both signs") << QStringLiteral("325 -108 47") << QStringLiteral("三百二十五，减一百零八，四十七，等于");
        QTest::newRow("five digits") << QStringLiteral("20000 -10010") << QStringLiteral("两万，减一万零一十，等于");
        QTest::newRow("no terms") << QString() << QStringLiteral("等于");
        QTest::newRow("beyond five digits") << QStringLiteral("100000 -100000 7 -9223372036854775808 9223372036854775807")
                                              << QStringLiteral("，，七，，，等于");
    }

    void roundsReadTermByTerm()
    {
        QFETCH(QString, terms);
        QFETCH(QString, text);
        const auto reading = RoundReading(Terms(terms));
        QCOMPARE(reading.size(), Terms(terms).size() + 1);
        QCOMPARE(Q(Text(reading)), text);
    }

    void outsideTheRangeNothingIsSaid_data()
    {
        QTest::addColumn<qint64>("number");
        QTest::newRow("-1") << qint64(-1);
        QTest::newRow("100000") << qint64(100000);
        QTest::newRow("lowest") << std::numeric_limits<qint64>::min();
        QTest::newRow("highest") << std::numeric_limits<qint64>::max();
    }

    void outsideTheRangeNothingIsSaid()
    {
        QFETCH(qint64, number);
        QVERIFY(NumberClips(number).empty());
    }

    // Every readable number, read back by the classroom rules, is the number again.
    void everyNumberReadsBack()
    {
        for (int n = 0; n <= kMaxReadable; ++n) {
            const std::vector<Clip> clips = NumberClips(n);
            const QString text = Q(Text(clips));
            if (ReadBack(text) != n) QFAIL(qPrintable(QStringLiteral("%1 read as %2").arg(n).arg(text)));
            if (qsizetype(clips.size()) != text.size()) QFAIL(qPrintable(QStringLiteral("%1: a clip is not one character").arg(n)));
        }
    }

    // The reader itself refuses what a wrong reading would say.
    void theReaderRefusesWhatIsNotSaid_data()
    {
        QTest::addColumn<QString>("text");
        for (const char16_t* wrong : {u"一十", u"一千五", u"一百十", u"一千零零五", u"一百零五十", u"两百", u"二千", u"二万",
                                      u"十两", u"零五", u"五零", u"一万五", u"一千百", u"十十", u"等于"})
            QTest::newRow(QString::fromUtf16(wrong).toUtf8().constData()) << QString::fromUtf16(wrong);
    }

    void theReaderRefusesWhatIsNotSaid()
    {
        QFETCH(QString, text);
        QCOMPARE(ReadBack(text), -1);
    }

    // The speech tool's list names the same clips, in the same order, with the same words.
    void theSpeechToolMakesEveryClip()
    {
        QFile file(QStringLiteral(SUMFLASH_CLIP_LIST));
        QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
        QStringList listed, expected;
        QSet<QString> names;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
            if (!line.isEmpty() && !line.startsWith(u'#')) listed << line.simplified();
        for (const ClipInfo& c : Clips()) {
            QVERIFY2(std::ranges::all_of(c.name, [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9'); }), c.name.data());
            expected << QStringLiteral("%1 %2 %3").arg(QLatin1String(c.name), QLatin1String(c.pinyin), Q(std::u16string(c.text)));
            QCOMPARE(Info(c.clip).name, c.name);
            names << QLatin1String(c.name);
        }
        QCOMPARE(listed, expected);
        QCOMPARE(names.size(), qsizetype(Clips().size()));
    }
};

QTEST_APPLESS_MAIN(ListenReading)
#include "test_listen_reading.moc"
