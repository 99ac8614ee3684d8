// The flash trainer's progress without a window or a file: the calendar, the history's lines
// written and read back, the figures of the 成绩 window, moving up and down the levels, and
// the kept choice.
#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/progress/history.h"
#include "drill/progress/kept_settings.h"
#include "drill/progress/local_time.h"
#include "drill/progress/promotion.h"
#include "drill/progress/stats.h"

#include <QtTest>

using namespace progress;

// Drives the progress code through plain values: fixed records, strings and byte arrays go in, and
// the results are turned into short texts that are compared with the expected ones. The helpers
// build records and one-line descriptions from the same functions the trainer uses, so a history
// line or a round code comes from one place. Each test takes its rows from the slot of the same
// name ending in _data, and the record and settings types are declared as metatypes because those
// rows carry them inside a QVariant. The tests share only constants, so they may run in any order.
// Levels count from 0 in the code and from 1 in the texts, and the helpers convert between the
// two.
Q_DECLARE_METATYPE(progress::RoundRecord)
Q_DECLARE_METATYPE(progress::KeptSettings)

namespace {
// Takes the length from the view, so the bytes need no terminating zero.
QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())); }
// Copies the bytes without decoding them, so rows can carry invalid UTF-8 unchanged.
QByteArray Bytes(std::string_view bytes) { return QByteArray(bytes.data(), qsizetype(bytes.size())); }
// The view points into the array's own storage, so the array must outlive it.
std::string_view View(const QByteArray& bytes) { return {bytes.constData(), std::size_t(bytes.size())}; }

// Padded to four digits so that year 0 prints as 0000 and the text can be compared with the first
// ten characters of a full timestamp.
QString DateText(const Date& d) { return QString::asprintf("%04d-%02d-%02d", d.year, d.month, d.day); }

// Checks no ranges: the calendar walk passes days such as 32 December through here to ask IsValid
// about them.
LocalTime At(int year, int month, int day, int hour, int minute, int second, int offsetMinutes)
{
    return LocalTime{year, month, day, hour, minute, second, offsetMinutes};
}

RoundRecord Record(const LocalTime& time, Mode mode, const flash::Settings& settings, std::uint32_t seed, std::int64_t answer,
                   int answerMs, bool right)
{
    // The code is made from the same settings and seed as the record, so the two agree. Copying
    // the char16_t units into a std::string keeps one byte of each, which is enough because the
    // codes are ASCII.
    const std::u16string code = flash::MakeRoundCode(settings, seed);
    return RoundRecord{time, mode, settings, std::string(code.begin(), code.end()), answer, right, answerMs};
}

// A level round by its number as the pupil sees it, 1 for the first.
RoundRecord Played(const LocalTime& time, int shownLevel, bool right)
{
    // 0 stands for a custom round; otherwise the shown number goes down by one, so 1 becomes
    // LevelSettings(0). Seed, answer and time taken are the same for every such record, since the
    // statistics rows vary only date, level and verdict.
    const flash::Settings s = shownLevel == 0 ? flash::CustomSettings(2, 5, 700, 100, false) : flash::LevelSettings(shownLevel - 1);
    return Record(time, Mode::Look, s, 7, 100, 2500, right);
}

// The two fixed rounds cover both line shapes: a level round leaves the custom fields empty, a
// custom round fills them. Their addresses matter too, as the table of bad fields tells them apart
// by address.
const RoundRecord kLevelRound = Record(At(2026, 12, 19, 21, 5, 33, 480), Mode::Look, flash::LevelSettings(0), 4242, 19, 3400, true);
// 23:30 on 29 February at five hours west is already 1 March in UTC, so a date taken from UTC
// would show up as a wrong line.
const RoundRecord kCustomRound =
    Record(At(2024, 2, 29, 23, 30, 0, -300), Mode::Listen, flash::CustomSettings(2, 6, 900, 100, true), 4242, 158, 12050, false);

// The line comes without a line end, so callers add the one they want to test.
QByteArray Line(const RoundRecord& r) { return Bytes(FormatRecord(r)); }

// The record's line with one field put in place of its own.
QByteArray WithField(const RoundRecord& record, int field, const QByteArray& text)
{
    // A line splits into twelve fields, numbered from 0: time, mode, level, the five custom fields
    // 3 to 7, code 8, answer 9, seconds 10 and verdict 11. The field number must lie in that
    // range, and the text is put in unchecked so that it can be malformed.
    QList<QByteArray> fields = Line(record).split('\t');
    fields[field] = text;
    return fields.join('\t');
}

QString Describe(const KeptSettings& s)
{
    // The order is level, digits, terms, flash time, gap, subtract, mode, so the defaults give "1
    // 2 5 700 100 0 看". The damaged-file rows are written in this form.
    QString text = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                       .arg(s.level == flash::kCustom ? QStringLiteral("自定义") : QString::number(s.level + 1))
                       .arg(s.digits).arg(s.terms).arg(s.flashMs).arg(s.gapMs).arg(s.subtract ? 1 : 0).arg(Q(ModeText(s.mode)));
    // The sounds only when not the defaults, so the rows about the round stay short.
    const KeptSettings defaults;
    // A text without this suffix therefore also asserts that all three sound settings are at their
    // defaults. With it, volume 3 and the default ticks give " 音量3 嘀10": first the tick for
    // looking, then the one for both.
    if (s.volume != defaults.volume || s.tickLook != defaults.tickLook || s.tickBoth != defaults.tickBoth)
        text += QStringLiteral(" 音量%1 嘀%2%3").arg(s.volume).arg(s.tickLook ? 1 : 0).arg(s.tickBoth ? 1 : 0);
    return text;
}
}  // namespace

// Qt Test finds the tests as private slots and runs each once for every row its _data slot adds.
// There are no members, so nothing carries over from one row to the next.
class TrainerProgress : public QObject {
    Q_OBJECT

private slots:
    // The day column counts local dates from 1970-01-01, not UTC ones. For 1797685533 at +480
    // minutes, adding 28800 s gives 1797714333, which is 20806 whole days and 75933 s, that is
    // 21:05:33.
    void localTimesFromEpochSecondsAndBack_data()
    {
        QTest::addColumn<qint64>("utc");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QString>("local");
        QTest::addColumn<qint64>("day");
        QTest::newRow("the epoch") << qint64(0) << 0 << "1970-01-01T00:00:00" << qint64(0);
        // Seconds before the epoch must round down to day -1; plain integer division would cut -1
        // / 86400 to 0.
        QTest::newRow("a second before it") << qint64(-1) << 0 << "1969-12-31T23:59:59" << qint64(-1);
        QTest::newRow("北京时间, the next day in UTC's evening") << qint64(1797685533) << 480 << "2026-12-19T21:05:33" << qint64(20806);
        QTest::newRow("a leap day, five hours west") << qint64(1709267400) << -300 << "2024-02-29T23:30:00" << qint64(19782);
        QTest::newRow("after a leap century's February") << qint64(951868800) << 0 << "2000-03-01T00:00:00" << qint64(11017);
        QTest::newRow("a quarter-hour offset") << qint64(1751239800) << 345 << "2025-06-30T05:15:00" << qint64(20269);
        // A negative offset on a negative time: -11676061800 - 34200 is exactly -135140 days, so
        // the result must be midnight and not spill into a neighbouring day.
        QTest::newRow("a half-hour west, 1600") << qint64(-11676061800) << -570 << "1600-01-01T00:00:00" << qint64(-135140);
        // At +14:00 this is the last second of year 9999, the end of what a four-digit year can
        // hold.
        QTest::newRow("the last second written") << qint64(253402250399) << 840 << "9999-12-31T23:59:59" << qint64(2932896);
    }
    void localTimesFromEpochSecondsAndBack()
    {
        QFETCH(qint64, utc);
        QFETCH(int, offset);
        QFETCH(QString, local);
        QFETCH(qint64, day);
        const LocalTime t = LocalTimeAt(utc, offset);
        QCOMPARE(DateText({t.year, t.month, t.day}) + QString::asprintf("T%02d:%02d:%02d", t.hour, t.minute, t.second), local);
        QCOMPARE(t.offsetMinutes, offset);
        QVERIFY(IsValid(t));
        // The way back must subtract the offset that LocalTimeAt added, so the record alone is
        // enough to recover the UTC second.
        QCOMPARE(UtcSeconds(t), utc);
        QCOMPARE(LocalDay(t), day);
        QCOMPARE(DateText(DateOfDay(day)), local.left(10));
    }

    // Walks all 3,652,425 days from 0000-01-01 to 9999-12-31, so a slip at any month, year or
    // century end shows at the first date it affects.
    void everyDayOfFourDigitYearsFollowsTheOneBefore()
    {
        const std::int64_t first = DayNumber({0, 1, 1}), last = DayNumber({9999, 12, 31});
        Date previous = DateOfDay(first);
        QCOMPARE(DateText(previous), QStringLiteral("0000-01-01"));
        for (std::int64_t day = first + 1; day <= last; ++day) {
            const Date p = previous, d = DateOfDay(day);
            // The expected date is worked out without day numbers: the next day of the month if
            // IsValid accepts it, else the first of the next month, else 1 January. After
            // 1900-02-28 the 29th is refused, so 1 March must follow.
            const Date next = IsValid(At(p.year, p.month, p.day + 1, 0, 0, 0, 0)) ? Date{p.year, p.month, p.day + 1}
                              : p.month < 12                                     ? Date{p.year, p.month + 1, 1}
                                                                                 : Date{p.year + 1, 1, 1};
            // Checks both directions, day to date and date to day. The text is built only on a
            // mismatch, which keeps millions of passes cheap.
            if (!(d == next) || DayNumber(d) != day) QFAIL(qPrintable(DateText(p) + u" → "_qs + DateText(d)));
            previous = d;
        }
        QCOMPARE(DateText(previous), QStringLiteral("9999-12-31"));
        // The walk relies on IsValid for month lengths, so the leap rule is pinned apart from it:
        // 2000 divides by 400, 1900 only by 100, and 2026 not by 4.
        QVERIFY(IsValid(At(2000, 2, 29, 0, 0, 0, 0)) && !IsValid(At(1900, 2, 29, 0, 0, 0, 0)) && !IsValid(At(2026, 2, 29, 0, 0, 0, 0)));
    }

    void recordsRoundTrip_data()
    {
        QTest::addColumn<RoundRecord>("record");
        QTest::addColumn<QString>("line");  // pinned: a history once written is read by every later version
        // The five custom fields stay empty for a level round but keep their tabs, so the code is
        // field 8 in both kinds of line.
        QTest::newRow("the first level, 北京时间") << kLevelRound << "2026-12-19T21:05:33+08:00\t看\t1\t\t\t\t\t\t2222228RNC\t19\t3.4\t对";
        QTest::newRow("custom, subtracting, west of UTC") << kCustomRound << "2024-02-29T23:30:00-05:00\t听\t自定义\t2\t6\t900\t100\t加减\t3739ENCJ35J6\t158\t12.05\t错";
        // An answer time of 0 ms still gets one decimal, "0.0". Trailing zeros beyond the first
        // decimal are dropped, as in 12050 ms written as "12.05".
        QTest::newRow("custom, adding, a quarter-hour offset")
            << Record(At(2025, 6, 30, 5, 15, 0, 345), Mode::LookAndListen, flash::CustomSettings(1, 2, 100, 0, false), 0, 0, 0, true)
            << "2025-06-30T05:15:00+05:45\t看+听\t自定义\t1\t2\t100\t0\t只加\t34E8RAFXVVVN\t0\t0.0\t对";
        // Values at their limits: the largest 32-bit seed, and an answer of 18 digits, the longest
        // the reader takes. 1005 ms needs all three decimals.
        QTest::newRow("the record, half an hour west, milliseconds")
            << Record(At(1999, 1, 1, 0, 0, 0, -570), Mode::Look, flash::LevelSettings(19), 4294967295u, 999999999999999999, 1005, false)
            << "1999-01-01T00:00:00-09:30\t看\t20\t\t\t\t\t\t2J3V4A5ERT\t999999999999999999\t1.005\t错";
        // 2147483647 ms is the largest int; one millisecond more is refused among the bad fields
        // below. UTC is written as +00:00, not as Z.
        QTest::newRow("UTC, a long wait")
            << Record(At(2026, 1, 5, 9, 8, 7, 0), Mode::Look, flash::LevelSettings(9), 1, 6401, 2147483647, true)
            << "2026-01-05T09:08:07+00:00\t看\t10\t\t\t\t\t\t" + QString::fromStdU16String(flash::MakeRoundCode(flash::LevelSettings(9), 1)) + "\t6401\t2147483.647\t对";
    }
    void recordsRoundTrip()
    {
        QFETCH(RoundRecord, record);
        QFETCH(QString, line);
        QCOMPARE(Q(FormatRecord(record)), line);
        // A record must read back the same whether the file was saved with either kind of line end
        // or its last line has none.
        for (const char* end : {"\n", "\r\n", ""}) {
            // The record follows the header directly, so the header has to bring its own line end.
            const HistoryReading r = ReadHistory(std::string(HistoryHeader()) + FormatRecord(record) + end);
            QCOMPARE(r.unreadable, std::size_t(0));
            QCOMPARE(r.records.size(), std::size_t(1));
            QVERIFY(r.records[0] == record);
        }
    }

    // The counts are of lines: blank lines and those starting with # add to neither, and anything
    // else is either a record or unreadable.
    void readingKeepsWhatItCanRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("records");
        QTest::addColumn<int>("unreadable");
        const QByteArray header = Bytes(HistoryHeader()), level = Line(kLevelRound), custom = Line(kCustomRound);
        const QByteArray two = header + level + '\n' + custom + '\n';
        QTest::newRow("empty") << QByteArray() << 0 << 0;
        QTest::newRow("the header only") << header << 0 << 0;
        QTest::newRow("two lines") << two << 2 << 0;
        QTest::newRow("no header") << level + '\n' << 1 << 0;
        QTest::newRow("a whole last line without its end") << header + level + '\n' + custom << 2 << 0;
        QTest::newRow("a torn last line") << header + level + '\n' + custom.left(custom.size() / 2) << 1 << 1;
        // 40 bytes hold 25 of time, 3 of 听, 9 of 自定义 and three tabs, so the cut falls just before
        // the digits.
        QTest::newRow("a torn line, then one on a line of its own") << header + custom.left(40) + '\n' + level + '\n' << 1 << 1;
        QTest::newRow("CRLF") << QByteArray(two).replace("\n", "\r\n") << 2 << 0;
        QTest::newRow("blank lines and comments") << header + "\n\r\n" + level + "\n# 备注\n\n" + custom + '\n' << 2 << 0;
        QTest::newRow("a byte-order mark") << "\xEF\xBB\xBF" + two << 2 << 0;
        QTest::newRow("a foreign line") << header + "hello, world\n" + level + '\n' << 1 << 1;
        QTest::newRow("comma-separated") << header + QByteArray(level).replace('\t', ',') + '\n' << 0 << 1;
        // Eleven tabs make twelve empty fields, so the field count is right and the contents have
        // to be refused.
        QTest::newRow("all fields empty") << header + QByteArray(11, '\t') + '\n' << 0 << 1;
        // Its first line starts with # and is skipped as a comment; the ten key lines below it are
        // each unreadable.
        QTest::newRow("the settings file") << header + Bytes(FormatKeptSettings({})) << 0 << 10;
        QTest::newRow("看 in GBK") << header + WithField(kLevelRound, 1, "\xBF\xB4") + '\n' << 0 << 1;
        QTest::newRow("对 cut in its bytes") << header + WithField(kLevelRound, 11, "\xE5\xAF") + '\n' << 0 << 1;
        // The literal is split after \xFF because the digits 2222 would otherwise be taken as more
        // of the hex escape.
        QTest::newRow("a stray byte in the code") << header + WithField(kLevelRound, 8, "22222\xFF" "2222") + '\n' << 0 << 1;
        // A CR is dropped only as part of a line end; inside a field it spoils the line.
        QTest::newRow("a lone CR inside") << header + WithField(kLevelRound, 9, "1\r9") + '\n' << 0 << 1;
        // With the next row, this holds the field count to exactly twelve: an extra field is not
        // ignored and a lost verdict is not assumed.
        QTest::newRow("a field more") << header + level + "\tx\n" << 0 << 1;
        QTest::newRow("a field less") << header + level.left(level.lastIndexOf('\t')) + '\n' << 0 << 1;
        // One field out of its form or range; the other round's line beside it is still read.
        const struct {
            const char* name;
            // A reference and not a copy, because the loop below compares its address with that of
            // kLevelRound to choose the other round.
            const RoundRecord& record;
            int field;
            QByteArray text;
        } bad[] = {
            {"month 13", kLevelRound, 0, "2026-13-19T21:05:33+08:00"},
            {"30 February", kLevelRound, 0, "2026-02-30T21:05:33+08:00"},
            {"29 February of a common year", kLevelRound, 0, "2100-02-29T21:05:33+08:00"},
            {"hour 24", kLevelRound, 0, "2026-12-19T24:05:33+08:00"},
            {"a leap second", kLevelRound, 0, "2026-12-31T23:59:60+00:00"},
            {"offset minutes 60", kLevelRound, 0, "2026-12-19T21:05:33+08:60"},
            {"offset 24 hours", kLevelRound, 0, "2026-12-19T21:05:33+24:00"},
            {"no offset", kLevelRound, 0, "2026-12-19T21:05:33"},
            {"a space for the T", kLevelRound, 0, "2026-12-19 21:05:33+08:00"},
            {"a sign in the date", kLevelRound, 0, "+026-12-19T21:05:33+08:00"},
            {"an unknown mode", kLevelRound, 1, "说"},
            {"level 0", kLevelRound, 2, "0"},
            {"level 21", kLevelRound, 2, "21"},
            {"a level with a sign", kLevelRound, 2, "+1"},
            {"a level with custom fields", kLevelRound, 3, "1"},
            {"an empty code", kLevelRound, 8, ""},
            {"a lower-case code", kLevelRound, 8, "2222228rnc"},
            {"a look-alike in the code", kLevelRound, 8, "22222O8RNC"},
            {"a code too long for any version", kLevelRound, 8, "2222222222222222"},
            {"no answer", kLevelRound, 9, ""},
            {"a negative answer", kLevelRound, 9, "-19"},
            {"19 digits", kLevelRound, 9, "1000000000000000000"},
            {"four decimals", kLevelRound, 10, "3.4567"},
            {"a point without decimals", kLevelRound, 10, "3."},
            {"seconds past an int of milliseconds", kLevelRound, 10, "2147483.648"},
            {"a verdict of another word", kLevelRound, 11, "是"},
            {"custom digits 6", kCustomRound, 3, "6"},
            {"custom terms 1", kCustomRound, 4, "1"},
            {"custom flash 99 ms", kCustomRound, 5, "99"},
            {"custom gap 2001 ms", kCustomRound, 6, "2001"},
            {"custom, no 加减", kCustomRound, 7, ""},
        };
        for (const auto& b : bad) {
            const QByteArray other = Line(&b.record == &kLevelRound ? kCustomRound : kLevelRound);
            // One record and one unreadable line are expected each time, so a reader that stopped
            // at the bad line, or took its neighbour with it, would fail.
            QTest::newRow(b.name) << header + WithField(b.record, b.field, b.text) + '\n' + other + '\n' << 1 << 1;
        }
    }
    void readingKeepsWhatItCanRead()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, records);
        QFETCH(int, unreadable);
        const HistoryReading r = ReadHistory(View(bytes));
        QCOMPARE(int(r.records.size()), records);
        QCOMPARE(int(r.unreadable), unreadable);
    }

    // A cut number can still look whole, such as 15 left of 158, so the verdict at the end of the
    // line is what shows it complete. The longest cut leaves two of the three bytes of 对 or 错,
    // which must not pass either.
    void aLineCutShortAnywhereIsNeverRead()
    {
        for (const RoundRecord& record : {kLevelRound, kCustomRound}) {
            const std::string line = FormatRecord(record);
            // Starts at 1 because a cut at 0 leaves only the header, with nothing unreadable to
            // count; it stops before the full size, where the line is whole.
            for (std::size_t cut = 1; cut < line.size(); ++cut) {
                const HistoryReading r = ReadHistory(std::string(HistoryHeader()) + line.substr(0, cut));
                if (!r.records.empty() || r.unreadable != 1) QFAIL(qPrintable(Q(line.substr(0, cut))));
            }
        }
    }

    void aHundredThousandLinesReadInOrder()
    {
        std::vector<RoundRecord> written;
        written.reserve(100'000);
        std::string bytes(HistoryHeader());
        for (int i = 0; i < 100'000; ++i) {
            // Every third line is a custom round, so the two line shapes alternate through the
            // file.
            RoundRecord r = i % 3 ? kLevelRound : kCustomRound;
            // Rounds lie 37 s apart, which spreads them over about 42 days; each keeps the offset
            // of the round it was copied from.
            r.time = LocalTimeAt(1797685533 + 37 * std::int64_t(i), r.time.offsetMinutes);
            // Numbering the answers makes each record distinct, so a lost, doubled or swapped line
            // breaks the comparison. The codes stay as they were: reading does not check an answer
            // against its code.
            r.answer = i;
            r.right = i % 7 != 0;
            written.push_back(r);
            bytes += FormatRecord(r);
            bytes += '\n';
        }
        HistoryReading r = ReadHistory(bytes);
        QCOMPARE(r.unreadable, std::size_t(0));
        QCOMPARE(r.records.size(), written.size());
        QVERIFY(r.records == written);
        // The first 30 bytes end just after the mode's tab. This torn tail must cost one
        // unreadable line and none of the records before it.
        bytes += FormatRecord(kLevelRound).substr(0, 30);
        r = ReadHistory(bytes);
        QCOMPARE(r.records.size(), written.size());
        QCOMPARE(r.unreadable, std::size_t(1));
    }

    // The level rows cover the whole history, while the series covers only the 30 days from 20
    // November to 19 December 2026.
    void statsPerLevelAndDay_data()
    {
        QTest::addColumn<QList<RoundRecord>>("history");
        QTest::addColumn<QString>("rows");    // level: played right best-streak last-day
        QTest::addColumn<QString>("series");  // per day: right/played@highest level passed, "-" for none played
        const QString nothing = QStringList(30, QStringLiteral("-")).join(u' ');
        QTest::newRow("nothing played") << QList<RoundRecord>{} << "" << nothing;
        const auto beijing = [](int month, int day, int hour) { return At(2026, month, day, hour, 0, 0, 480); };
        // Level 1's best run is 4: the right of 1 October plus three on 20 November, as neither
        // the date nor a round of another level ends it. Level 3's last day is the 18th because
        // the last record counts, not the latest date. In the series, 20 November has 5 of 6 right
        // with level 2 the highest passed; 19 December has 1 of 4, and that one is custom, so no
        // level is shown.
        QTest::newRow("two levels, custom rounds, a day west of UTC")
            << QList<RoundRecord>{
                   Played(beijing(10, 1, 10), 1, true),                 // before the chart's days
                   Played(beijing(11, 20, 9), 1, true),                 // its first day
                   Played(beijing(11, 20, 10), 2, true),                // between level 1's rights: its run goes on
                   Played(beijing(11, 20, 11), 1, true),
                   Played(beijing(11, 20, 12), 1, true),
                   Played(beijing(11, 20, 13), 1, false),
                   Played(beijing(11, 20, 14), 1, true),                // a run of its own
                   Played(At(2026, 12, 18, 23, 50, 0, -300), 2, true),  // the 19th in UTC, the 18th on its clock
                   Played(beijing(12, 19, 8), 0, true),                 // custom: no level passed
                   Played(beijing(12, 19, 9), 3, false),
                   Played(At(2026, 12, 18, 22, 0, 0, -300), 3, false),  // flown west: later, and on the day before
                   Played(beijing(12, 19, 10), 2, false),
                   Played(beijing(12, 19, 11), 0, false),
                   Played(beijing(12, 20, 8), 1, false),                // after the chart's last day
               }
            << "1: 7 5 4 2026-12-20, 2: 3 2 2 2026-12-19, 3: 2 0 0 2026-12-18, 自定义: 2 1 1 2026-12-19"
            << "5/6@2 " + QStringList(27, QStringLiteral("-")).join(u' ') + " 1/2@2 1/4@-";
    }
    void statsPerLevelAndDay()
    {
        QFETCH(QList<RoundRecord>, history);
        QFETCH(QString, rows);
        QFETCH(QString, series);
        const std::vector<RoundRecord> records(history.begin(), history.end());
        // A fixed day in place of the clock, so that the chart's window never moves.
        const std::int64_t today = DayNumber({2026, 12, 19});
        const Progress p = ComputeProgress(records, today);
        QStringList got;
        for (const LevelRow& row : p.levels) {
            got << QStringLiteral("%1: %2 %3 %4 %5")
                       .arg(row.level == flash::kCustom ? QStringLiteral("自定义") : QString::number(row.level + 1))
                       .arg(row.played).arg(row.right).arg(row.bestStreak).arg(DateText(DateOfDay(row.lastDay)));
            QCOMPARE(row.ShareRight(), double(row.right) / row.played);
        }
        QCOMPARE(got.join(u", "), rows);
        QCOMPARE(p.days.size(), std::size_t(kChartDays));
        // The window includes today, so 30 days start 29 days back.
        QCOMPARE(p.days.front().day, today - 29);
        QCOMPARE(p.days.back().day, today);
        got.clear();
        for (const DayPoint& d : p.days) {
            // A day without rounds has no share at all, which keeps it apart from a day with every
            // answer wrong, whose share is 0.
            QCOMPARE(d.ShareRight().has_value(), d.played > 0);
            got << (d.played == 0 ? QStringLiteral("-")
                                  : QStringLiteral("%1/%2@%3").arg(d.right).arg(d.played).arg(d.highestPassed ? QString::number(*d.highestPassed + 1) : QStringLiteral("-")));
        }
        QCOMPARE(got.join(u' '), series);
    }

    // Five rights in a row at one level offer the next, three wrongs in a row the one before. An
    // offer ends the run whether or not it is taken, so the next one needs a full run again.
    void movingUpAndDown_data()
    {
        // Each result as level and verdict ("3+", "3-"; "C" a custom round); each offer made
        // after it, "." for none, "↑4" for level 4 offered, "↓2".
        QTest::addColumn<QString>("results");
        QTest::addColumn<QString>("offers");
        QTest::newRow("five right") << "1+ 1+ 1+ 1+ 1+" << ". . . . ↑2";
        QTest::newRow("a wrong starts the run again") << "1+ 1+ 1+ 1+ 1- 1+ 1+ 1+ 1+ 1+" << ". . . . . . . . . ↑2";
        QTest::newRow("declined, five more") << "1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+ 1+" << ". . . . ↑2 . . . . ↑2";
        QTest::newRow("taken") << "1+ 1+ 1+ 1+ 1+ 2+ 2+ 2+ 2+ 2+" << ". . . . ↑2 . . . . ↑3";
        QTest::newRow("three wrong") << "4- 4- 4-" << ". . ↓3";
        QTest::newRow("a right between wrongs") << "4- 4- 4+ 4- 4- 4-" << ". . . . . ↓3";
        // Rights do not offset wrongs: the first wrong ends the run of four, and three wrongs then
        // suffice.
        QTest::newRow("four right then three wrong") << "4+ 4+ 4+ 4+ 4- 4- 4-" << ". . . . . . ↓3";
        QTest::newRow("none below the first") << "1- 1- 1- 1- 1- 1-" << ". . . . . .";
        QTest::newRow("none above the top") << "20+ 20+ 20+ 20+ 20+ 20+" << ". . . . . .";
        QTest::newRow("the top eased down") << "20- 20- 20-" << ". . ↓19";
        QTest::newRow("none for custom rounds") << "C C C C C C" << ". . . . . .";
        QTest::newRow("a custom round breaks a run") << "2+ 2+ 2+ 2+ C 2+ 2+ 2+ 2+ 2+" << ". . . . . . . . . ↑3";
        // The wrong at level 5 ends level 3's run of two, so the offer comes only after three more
        // wrongs at level 3.
        QTest::newRow("another level breaks a run") << "3- 3- 5- 3- 3- 3-" << ". . . . . ↓2";
    }
    void movingUpAndDown()
    {
        QFETCH(QString, results);
        QFETCH(QString, offers);
        // One object counts through the whole row, since it holds the run between calls; a new one
        // for each row starts without a run.
        Promotion promotion;
        QStringList got;
        for (const QString& r : results.split(u' ')) {
            const bool custom = r == u"C";
            // Dropping the sign leaves the shown level, so "20+" becomes 20 and then index 19.
            const int level = custom ? flash::kCustom : r.chopped(1).toInt() - 1;
            // Custom rounds are passed as right, so a row of six would bring an offer if they were
            // counted like a level.
            const Offer o = promotion.Count(level, custom || r.endsWith(u'+'));
            got << (o.kind == Offer::None ? QStringLiteral(".") : (o.kind == Offer::Up ? u"↑"_qs : u"↓"_qs) + QString::number(o.level + 1));
        }
        QCOMPARE(got.join(u' '), offers);
    }

    void keptSettingsRoundTrip_data()
    {
        QTest::addColumn<KeptSettings>("settings");
        QTest::addColumn<QString>("file");  // pinned where given
        QTest::newRow("the defaults") << KeptSettings{}
                                      << "# sumflash settings 1\nlevel=1\ndigits=2\nterms=5\nflash_ms=700\ngap_ms=100\nsubtract=0\nmode=看\n"
                                         "volume=2\ntick_look=1\ntick_both=0\n";
        // The values follow the members' order: level, digits, terms, flash time, gap, subtract,
        // mode, volume and the two ticks. The four numbers of the round are the largest the reader
        // accepts.
        QTest::newRow("custom, subtracting, heard")
            << KeptSettings{flash::kCustom, 5, 30, 5000, 2000, true, Mode::Listen, 0, false, true}
            << "# sumflash settings 1\nlevel=自定义\ndigits=5\nterms=30\nflash_ms=5000\ngap_ms=2000\nsubtract=1\nmode=听\n"
               "volume=0\ntick_look=0\ntick_both=1\n";
        // The same numbers at their smallest. The sound settings are left out and take their
        // defaults, and the empty text means that the file's bytes are not compared.
        QTest::newRow("the top level, both") << KeptSettings{19, 1, 2, 100, 0, false, Mode::LookAndListen} << "";
    }
    void keptSettingsRoundTrip()
    {
        QFETCH(KeptSettings, settings);
        QFETCH(QString, file);
        const std::string bytes = FormatKeptSettings(settings);
        if (!file.isEmpty()) QCOMPARE(Q(bytes), file);
        const KeptReading r = ReadKeptSettings(bytes);
        QVERIFY2(r.ok, qPrintable(QString::fromStdU16String(r.message)));
        // Compared as text so that a failure prints both settings.
        QCOMPARE(Describe(r.settings), Describe(settings));
        // For a level round the kept digits, terms and times must not leak into the round: the
        // last row keeps 1 digit beside level 20, and Chosen must still give that level's own
        // settings. The mode is set afterwards because neither factory takes it.
        flash::Settings expected = settings.level == flash::kCustom
                                       ? flash::CustomSettings(settings.digits, settings.terms, settings.flashMs, settings.gapMs, settings.subtract)
                                       : flash::LevelSettings(settings.level);
        expected.mode = settings.mode;
        QVERIFY(settings.Chosen() == expected);
    }

    // Damage is handled at two depths. A file that is not recognisably a settings file, or has a
    // line that is no key, gives the defaults and one general message, even for lines that could
    // be read. A bad value under a known key changes that setting alone and is named.
    void keptSettingsReadFromDamagedFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("message");
        const QByteArray header = "# sumflash settings 1\n";
        const QString defaults = QStringLiteral("1 2 5 700 100 0 看");
        const QString corrupt = QStringLiteral("闪电心算的设置文件无法读取，已恢复默认设置。");
        // No bytes at all counts as a first start and brings no message, whereas a byte-order mark
        // with nothing after it counts as damage.
        QTest::newRow("none yet") << QByteArray() << defaults << "";
        QTest::newRow("a byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << defaults << corrupt;
        QTest::newRow("another program's") << QByteArray("[General]\nlevel=3\n") << defaults << corrupt;
        QTest::newRow("not UTF-8") << header + "level=3\nmode=\xBF\xB4\n" << defaults << corrupt;
        QTest::newRow("a line that is no key") << header + "level=3\ngarbage\n" << defaults << corrupt;
        QTest::newRow("version 0") << QByteArray("# sumflash settings 0\nlevel=3\n") << defaults << corrupt;
        QTest::newRow("the history file") << Bytes(HistoryHeader()) + Line(kLevelRound) << defaults << corrupt;
        QTest::newRow("the header only: defaults, nothing to say") << header << defaults << "";
        QTest::newRow("CRLF, a byte-order mark, blanks, a comment")
            << QByteArray("\xEF\xBB\xBF# sumflash settings 1\r\n level = 3 \r\n# 注释\r\n\r\nmode=看+听\r\n") << "3 2 5 700 100 0 看+听" << "";
        // A higher version is still read and its unknown keys are skipped without a message, so
        // settings saved by a later version keep what this one understands.
        QTest::newRow("a later version, keys unknown to this one") << QByteArray("# sumflash settings 2\nlevel=自定义\ncolour=red\nvoice=女声\n")
                                                               << "自定义 2 5 700 100 0 看" << "";
        QTest::newRow("the last of a key twice") << header + "terms=9\nterms=12\n" << "1 2 12 700 100 0 看" << "";
        QTest::newRow("too many digits") << header + "digits=9\n" << "1 5 5 700 100 0 看" << "设置文件里的每口位数超出范围（1 到 5），已改为 5。";
        QTest::newRow("a negative gap") << header + "gap_ms=-1\n" << "1 2 5 700 0 0 看" << "设置文件里的间隔超出范围（0 到 2000 毫秒），已改为 0 毫秒。";
        // Twenty digits overflow even 64 bits; the value must still count as too large and end at
        // the upper limit, not wrap round or count as unreadable.
        QTest::newRow("a flash time past any int") << header + "flash_ms=99999999999999999999\n"
                                                   << "1 2 5 5000 100 0 看" << "设置文件里的每口时间超出范围（100 到 5000 毫秒），已改为 5000 毫秒。";
        QTest::newRow("level 0") << header + "level=0\n" << defaults << "设置文件里的级别超出范围（1 到 20），已改为 1。";
        QTest::newRow("level 21") << header + "level=21\n" << "20 2 5 700 100 0 看" << "设置文件里的级别超出范围（1 到 20），已改为 20。";
        // The number must take up the whole value: 12.5 is not read as 12 but replaced by the
        // default of 5 terms.
        QTest::newRow("terms not a number") << header + "terms=12.5\n" << defaults << "设置文件里的口数无法读取，已改用默认值。";
        QTest::newRow("a level of words") << header + "level=高级\n" << defaults << "设置文件里的级别无法读取，已改用默认值。";
        QTest::newRow("subtract yes") << header + "subtract=yes\n" << defaults << "设置文件里的加减无法读取，已改用默认值。";
        QTest::newRow("an unknown mode") << header + "mode=说\n" << defaults << "设置文件里的方式无法读取，已改用默认值。";
        QTest::newRow("an empty value") << header + "digits=\n" << defaults << "设置文件里的每口位数无法读取，已改用默认值。";
        QTest::newRow("volume past 大") << header + "volume=7\n" << defaults + " 音量3 嘀10" << "设置文件里的音量超出范围（0 到 3），已改为 3。";
        // Each tick is read on its own: tick_look falls back to its default 1 while tick_both=1 is
        // kept, hence 嘀11.
        QTest::newRow("a tick of words") << header + "tick_look=on\ntick_both=1\n" << defaults + " 音量2 嘀11" << "设置文件里的嘀声无法读取，已改用默认值。";
        // The messages are joined one after another with nothing between them. Terms go to the
        // nearest limit, 2, while the empty mode takes its default.
        QTest::newRow("two at once, the rest kept") << header + "level=自定义\nterms=1\nmode=\nsubtract=1\n" << "自定义 2 2 700 100 1 看"
                                                     << "设置文件里的口数超出范围（2 到 30），已改为 2。设置文件里的方式无法读取，已改用默认值。";
    }
    void keptSettingsReadFromDamagedFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, settings);
        QFETCH(QString, message);
        const KeptReading r = ReadKeptSettings(View(bytes));
        QCOMPARE(Describe(r.settings), settings);
        QCOMPARE(QString::fromStdU16String(r.message), message);
        // ok is false as soon as there is something to tell the user, even when only one value was
        // corrected, so the settings are to be used either way.
        QCOMPARE(r.ok, message.isEmpty());
    }
};

QTEST_APPLESS_MAIN(TrainerProgress)
#include "test_progress.moc"
