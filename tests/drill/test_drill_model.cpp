// A long randomised run of ticks, clicks, edits and resumes, checked step by step
// against a small model of the drill.
#include "tests/support/qt/widgets.h"
#include "tests/support/recording_presenter.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

const QString kRunning = QStringLiteral("●心算进行中");
const QString kPaused = QStringLiteral("■设置中，单击继续……");
// The anchors make the pattern cover the whole caption, so stray text around a countdown fails the
// step.
const QRegularExpression kDisplayCountdown(QStringLiteral("^●心算进行中   \\[\\d+ 〞\\d\\]$"));
const QRegularExpression kAnswerCountdown(QStringLiteral("^●请对照答案    \\[\\d+ 〞\\d\\]$"));

// The run begins with these values before anything is typed, so they have to equal the window's
// own starting values, or the first numbers already differ.
struct Settings {
    int maxValue = 15, count = 4, showTime = 4000, answerTime = 2000;
};

// What the drill should be doing, from the rules alone.
class DrillModel {
public:
    bool paused = false;
    Settings settings;
    long long cycleStart = 0;     // when TIMER_QUESTION was last started
    long long questionAt = 0;
    QStringList numbers;
    unsigned long long result = 0;  // exact here: at most eight numbers below 40
    bool sum = true;

    // Draws count numbers from 1 to maxValue - 1, so maxValue must be at least 2: at 1 the modulo
    // would divide by zero. With maxValue 15 a Rand() of 41 gives 41 % 14 + 1 = 14. The result is
    // settled here, so a later switch of sum leaves the current answer alone.
    void NewQuestion(long long now)
    {
        questionAt = now;
        numbers.clear();
        result = sum ? 0 : 1;
        for (int k = 1; k <= settings.count; ++k) {
            const int n = Rand() % (settings.maxValue - 1) + 1;
            numbers << QString::number(n);
            result = sum ? result + n : result * n;
        }
    }

    // Integer division finds the last period boundary not after now. With a period of 6000,
    // cycleStart 0 and now 13000, latest is 12000, and a question drawn at 0 is followed by draws
    // at 6000 and 12000. Skipping a draw would put Rand() out of step with the program.
    void AdvanceTo(long long now)
    {
        if (paused) return;
        const long long period = settings.showTime + settings.answerTime;
        const long long latest = cycleStart + (now - cycleStart) / period * period;
        if (latest > questionAt) {
            // Every question between is drawn, though only the latest is still shown.
            for (long long q = std::max(questionAt + period, cycleStart + period); q <= latest; q += period) NewQuestion(q);
        }
    }

    // Call AdvanceTo first, so that questionAt belongs to the current period. With showTime 4000
    // and a question at 6000, the answer shows from 10000 until the draw at 12000.
    bool Revealed(long long now) const { return !paused && now >= questionAt + settings.showTime; }

private:
    // The step of the Microsoft C runtime's rand(): unsigned 32-bit arithmetic wraps, and 15 of
    // the high bits are returned. From state 1 the first value is 41.
    int Rand()
    {
        m_state = m_state * 214013u + 2531011u;
        return int((m_state >> 16) & 0x7FFF);
    }
    // A resume does not reset the state, so the draws form one sequence through the whole run.
    std::uint32_t m_state = 1;
};

// Parses a settings field the way a save exchange does; nullopt when it fails.
std::optional<int> Valid(const QString& text, int low, int high)
{
    bool ok = false;
    // Eighteen digits fit in a long long, so a long row of digits cannot overflow the conversion.
    const long long value = text.left(18).toLongLong(&ok);
    if (text.isEmpty() || !ok || value < low || value > high) return std::nullopt;
    return int(value);
}

}  // namespace

class DrillModelRun : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};

private slots:
    void initTestCase()
    {
        QCOMPARE(AfxGetApp(), &theApp);
    }

    void randomisedRunMatchesModel()
    {
        // The resumes with a bad field.
        boxes.Expect({u"Please enter an integer.", u"Please enter an integer between 2 and 1000.",
                      u"Please enter an integer between 2 and 8.", u"Please enter an integer between 500 and 60000."});
        MainWindowHarness::PrepareProgramStart();
        MainWindowHarness dlg;
        QVERIFY(dlg.Start());
        DrillModel model;
        model.NewQuestion(0);
        // The fixed seed gives the same steps on every run, so a failure can be repeated.
        QRandomGenerator random(20261218);
        // Row f of candidates belongs to fields[f], so both lists must keep the same order.
        const int fields[] = {IDC_MAXVALUE, IDC_COUNT, IDC_SHOWTIME, IDC_ANSWERTIME};
        // Small values keep the run quick and products exact in the model.
        const QStringList candidates[] = {{"2", "3", "15", "40", "1", "0", ""},
                                          {"2", "3", "4", "8", "9", "1", ""},
                                          {"500", "700", "1000", "4000", "499", "60001", ""},
                                          {"500", "900", "2000", "100", ""}};
        long long messagesExpected = 0;

        for (int step = 0; step < 20000; ++step) {
            const long long now = platform::ClockNow();
            const int action = random.bounded(10);
            if (action < 6) {
                const int ms = random.bounded(2500);
                platform::AdvanceClock(ms);
                model.AdvanceTo(now + ms);
            } else if (action < 8) {
                // An edit: the whole field replaced by a candidate, as the user would type it.
                const int f = random.bounded(4);
                QLineEdit* edit = Edit(dlg, fields[f]);
                const QString text = candidates[f][random.bounded(candidates[f].size())];
                edit->setFocus();
                edit->selectAll();
                // Typing an empty string would send no key and leave the selected text in place,
                // so clearing needs Delete.
                if (text.isEmpty()) QTest::keyClick(edit, Qt::Key_Delete);
                else QTest::keyClicks(edit, text);
                if (edit->text() != text) QFAIL("the field refused digits");
                // An edit pauses the drill even when the typed text equals the old one.
                model.paused = true;
            } else if (action < 9) {
                // The comma keeps both changes under the if, so window and model switch together.
                if (random.bounded(8) == 0) dlg.SendMessage(WM_SYSCOMMAND, IDM_TOGGLEMODE, 0), model.sum = !model.sum;
            } else {
                dlg.ClickRunButton();
                if (!model.paused) {
                    model.paused = true;
                } else {
                    const auto maxValue = Valid(Q(dlg.Text(IDC_MAXVALUE)), 2, 1000);
                    const auto count = Valid(Q(dlg.Text(IDC_COUNT)), 2, 8);
                    const auto showTime = Valid(Q(dlg.Text(IDC_SHOWTIME)), 500, 60000);
                    const auto answerTime = Valid(Q(dlg.Text(IDC_ANSWERTIME)), 500, 60000);
                    // However many fields are bad, a failed resume counts one message and the
                    // drill stays paused.
                    if (maxValue && count && showTime && answerTime) {
                        model.settings = {*maxValue, *count, *showTime, *answerTime};
                        model.paused = false;
                        model.cycleStart = now;
                        model.NewQuestion(now);
                    } else {
                        ++messagesExpected;
                    }
                }
            }

            const long long t = platform::ClockNow();
            const QString button = Q(dlg.ButtonText());
            if (model.paused) {
                QCOMPARE(dlg.ButtonId(), int(IDC_RESUME));
                QCOMPARE(button, kPaused);
            } else {
                QCOMPARE(dlg.ButtonId(), int(IDC_PAUSE));
                QVERIFY2(button == kRunning || kDisplayCountdown.match(button).hasMatch() ||
                             kAnswerCountdown.match(button).hasMatch(),
                         qPrintable(button));
                QCOMPARE(Q(dlg.Numbers(model.settings.count)), model.numbers.join(u' '));
                QCOMPARE(Q(dlg.Text(IDC_ANSWER)),
                         model.Revealed(t) ? QString::number(model.result) : QStringLiteral("稍后显示"));
                // The fields at IDC_ANSWER + 3 to + 8 show up to count. The check waits until a
                // resume has moved cycleStart off 0.
                for (int k = 3; k <= 8; ++k)
                    if (model.cycleStart > 0) QCOMPARE(dlg.Visible(IDC_ANSWER + k), k <= model.settings.count);
            }
            QCOMPARE(qsizetype(boxes.shown.size()), qsizetype(messagesExpected));
        }
        // Six steps in ten advance 0 to 2499 ms, so about 12000 × 1250 ms = 15 million ms are
        // expected, well above the bound.
        QVERIFY(platform::ClockNow() > 10'000'000);  // tens of thousands of virtual seconds
    }
};

QTEST_MAIN(DrillModelRun)
#include "test_drill_model.moc"
