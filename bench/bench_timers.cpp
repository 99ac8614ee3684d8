// Tick timing on the real clock: the framework's timer service driving the drill's three
// timers beside raw precise QTimers of the same periods, in one event loop, the raw set
// started half a countdown step later so no two ticks meet. Prints key=value lines.
//
// bench_timers --seconds S [--load] [--stall-ms MS] [--samples PREFIX]
#include "bench/common.h"

#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "framework/framework.h"
#include "framework/resources.h"
#include "framework/testing.h"
#include "framework/timer_service.h"

#include <QApplication>
#include <QTimer>

#include <atomic>
#include <iostream>
#include <thread>

namespace {

constexpr long long kMs = 1000000;
constexpr int kCountdownMs = 200;
constexpr int kShowMs = 4000;
constexpr int kQuestionMs = 6000;  // display + answer time of the defaults
constexpr UINT_PTR kQuestion = 1, kReveal = 2, kCountdown = 3;

// One side's record: ticks of each timer against start + k·period.
struct Side {
    long long start = 0;
    long long revealSet = 0;
    std::vector<double> lateness;  // ms, every tick outside the stall window
    int questions = 0;
    double lastQuestionLateness = 0;
    std::vector<long long> countdownTicks;  // ns

    long long stallBegin = -1, stallEnd = -1;
    bool InStall(long long t) const { return stallBegin >= 0 && t >= stallBegin; }

    void Record(long long now, UINT_PTR id)
    {
        double late = 0;
        if (id == kReveal) {
            late = double(now - (revealSet + kShowMs * kMs)) / kMs;
        } else {
            const long long period = (id == kQuestion ? kQuestionMs : kCountdownMs) * kMs;
            const long long k = (now - start) / period;  // the slot at or before now
            late = double(now - (start + k * period)) / kMs;
            if (id == kQuestion && !InStall(now)) {
                ++questions;
                lastQuestionLateness = double(now - (start + questions * period)) / kMs;
            } else if (id == kCountdown) {
                countdownTicks.push_back(now);
            }
        }
        if (!InStall(now)) lateness.push_back(late);
    }

    // After a stall: ticks delivered together as it ends (1: no burst), and how far the next
    // ticks sit from the original cadence (0: it rejoined).
    void StallFigures(const char* name) const
    {
        int burst = 0;
        std::vector<double> after;
        const long long period = kCountdownMs * kMs;
        for (long long t : countdownTicks) {
            if (t >= stallEnd && t < stallEnd + 5 * kMs) ++burst;
            if (t >= stallEnd + period / 2 && after.size() < 5) {
                const long long offset = (t - start) % period;
                after.push_back(double(offset) / kMs);
            }
        }
        std::cout << name << ".stall_ticks=" << burst << '\n';
        std::cout << name << ".stall_offset_ms=" << bench::Quantile(after, 0.5) << '\n';
    }

    void Print(const char* name) const
    {
        std::cout << name << ".ticks=" << lateness.size() << '\n';
        std::cout << name << ".p50_ms=" << bench::Quantile(lateness, 0.5) << '\n';
        std::cout << name << ".p99_ms=" << bench::Quantile(lateness, 0.99) << '\n';
        std::cout << name << ".max_ms=" << bench::Max(lateness) << '\n';
        std::cout << name << ".questions=" << questions << '\n';
        std::cout << name << ".question_drift_ms=" << lastQuestionLateness << '\n';
    }
};

Side g_framework;
Side g_raw;

class TickDialog : public CDialog {
public:
    TickDialog() : CDialog(IDD_SUMFLASH_DIALOG, nullptr) {}

protected:
    void OnTimer(UINT_PTR id)
    {
        const long long now = bench::NowNs();
        g_framework.Record(now, id);
        if (id == kQuestion) {
            g_framework.revealSet = bench::NowNs();
            SetTimer(kReveal, kShowMs, nullptr);
        } else if (id == kReveal) {
            KillTimer(kReveal);
        }
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TickDialog, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()

void Busy(const std::atomic<bool>& stop)
{
    volatile unsigned long long x = 0;
    while (!stop.load(std::memory_order_relaxed)) x = x + 1;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 10;
    bool load = false;
    int stallMs = 750;
    std::string samples;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::stod(argv[++i]);
        else if (a == "--load") load = true;
        else if (a == "--stall-ms" && i + 1 < argc) stallMs = std::stoi(argv[++i]);
        else if (a == "--samples" && i + 1 < argc) samples = argv[++i];
    }
    QApplication app(argc, argv);
    platform::InstallResources(SumflashResources());

    std::atomic<bool> stop{false};
    std::vector<std::thread> hogs;
    if (load)
        for (unsigned i = 0; i < std::thread::hardware_concurrency(); ++i) hogs.emplace_back(Busy, std::cref(stop));

    TickDialog dlg;
    if (!dlg.Create(IDD_SUMFLASH_DIALOG)) return 1;

    g_framework.start = bench::NowNs();
    dlg.SetTimer(kQuestion, kQuestionMs, nullptr);
    dlg.SetTimer(kCountdown, kCountdownMs, nullptr);

    QTimer question, reveal, countdown;
    for (QTimer* t : {&question, &reveal, &countdown}) t->setTimerType(Qt::PreciseTimer);
    reveal.setSingleShot(true);
    QObject::connect(&countdown, &QTimer::timeout, [] { g_raw.Record(bench::NowNs(), kCountdown); });
    QObject::connect(&reveal, &QTimer::timeout, [] { g_raw.Record(bench::NowNs(), kReveal); });
    QObject::connect(&question, &QTimer::timeout, [&] {
        g_raw.Record(bench::NowNs(), kQuestion);
        g_raw.revealSet = bench::NowNs();
        reveal.start(kShowMs);
    });
    QTimer::singleShot(kCountdownMs / 2, Qt::PreciseTimer, [&] {
        g_raw.start = bench::NowNs();
        question.start(kQuestionMs);
        countdown.start(kCountdownMs);
    });

    // After the measured run, the stall: the event loop blocked for longer than a countdown
    // step, a second after the measured run; then a second to see how each recovers.
    const int runMs = int(seconds * 1000);
    int endMs = runMs + kCountdownMs / 2 + 10;
    if (stallMs > 0) {
        endMs = runMs + 1000 + stallMs + 1200;
        QTimer::singleShot(runMs + 1000, Qt::PreciseTimer, [&] {
            const long long begin = bench::NowNs();
            std::this_thread::sleep_for(std::chrono::milliseconds(stallMs));
            const long long end = bench::NowNs();
            for (Side* s : {&g_framework, &g_raw}) {
                s->stallBegin = begin;
                s->stallEnd = end;
            }
        });
    }
    QTimer::singleShot(endMs, Qt::PreciseTimer, [&] { app.quit(); });
    app.exec();
    stop = true;
    for (auto& t : hogs) t.join();

    std::cout << "load=" << (load ? hogs.size() : 0) << '\n';
    g_framework.Print("framework");
    g_raw.Print("raw");
    if (stallMs > 0) {
        std::cout << "stall_ms=" << stallMs << '\n';
        g_framework.StallFigures("framework");
        g_raw.StallFigures("raw");
    }
    if (!samples.empty()) {
        bench::WriteSamples(samples + ".framework.txt", g_framework.lateness);
        bench::WriteSamples(samples + ".raw.txt", g_raw.lateness);
    }
    dlg.DestroyWindow();
    return 0;
}
