// The framework's promises that hold on every backend, on a small dialog from the fixture's
// resource script: timer cadence, a late timer ticking once, same-moment order, millisecond
// accuracy, a one-tick timer due to the microsecond; commands routed by a control's current id and by their notification code; no
// notification for text the program writes; strings read from where the build puts them.
#include "tests/shared/framework_fixture.h"
#include "tests/shared/framework_fixture_resources.h"
#include "tests/support/check.h"
#include "tests/support/user_input.h"
#include "framework/framework.h"
#include "framework/testing.h"
#include "framework/timer_service.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>
#include <vector>

namespace {

class TimerDialog : public CDialog {
public:
    TimerDialog() : CDialog(IDD_TIMERS) {}
    // (timer id, clock) of every tick, and the handlers the button reached.
    std::vector<std::pair<UINT_PTR, long long>> ticks;
    long long lastTickUs = -1;
    std::vector<int> clicks;
    // What reached the field's two handlers.
    int fieldCommands = 0;
    int fieldUpdates = 0;

protected:
    void OnTimer(UINT_PTR id)
    {
        ticks.emplace_back(id, platform::ClockNow());
        lastTickUs = platform::TimerClockUs();
    }
    void OnGo()
    {
        clicks.push_back(IDC_GO);
        GetDlgItem(IDC_GO)->SetDlgCtrlID(IDC_STOP);
    }
    void OnStop() { clicks.push_back(IDC_STOP); }
    void OnFieldCommand() { ++fieldCommands; }
    void OnFieldUpdate() { ++fieldUpdates; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TimerDialog, CDialog)
    ON_WM_TIMER()
    ON_BN_CLICKED(IDC_GO, &TimerDialog::OnGo)
    ON_BN_CLICKED(IDC_STOP, &TimerDialog::OnStop)
    // First, so that an entry matched by id alone would take the field's EN_UPDATE.
    ON_COMMAND(IDC_FIELD, &TimerDialog::OnFieldCommand)
    ON_EN_UPDATE(IDC_FIELD, &TimerDialog::OnFieldUpdate)
END_MESSAGE_MAP()

std::unique_ptr<TimerDialog> Start()
{
    platform::InstallResources(FrameworkFixtureResources());
    platform::UseManualClock();
    auto dlg = std::make_unique<TimerDialog>();
    if (!dlg->Create(IDD_TIMERS)) return nullptr;
    return dlg;
}

using Ticks = std::vector<std::pair<UINT_PTR, long long>>;

}  // namespace

namespace check {
inline std::string Show(const std::pair<UINT_PTR, long long>& tick)
{
    return std::to_string(tick.first) + "@" + std::to_string(tick.second);
}
inline std::string Show(const Ticks& ticks)
{
    std::string out;
    for (const auto& tick : ticks) out += Show(tick) + " ";
    return out;
}
inline std::string Show(const std::vector<int>& values)
{
    std::string out;
    for (int v : values) out += std::to_string(v) + " ";
    return out;
}
}  // namespace check

CHECK_CASE(periodicTimerKeepsItsCadenceWhateverTheSteps)
{
    auto dlg = Start();
    CHECK(dlg);
    dlg->SetTimer(1, 200);
    for (int step : {150, 100, 150, 210}) platform::AdvanceClock(step);
    CHECK_EQ(dlg->ticks, (Ticks{{1, 200}, {1, 400}, {1, 600}}));
}

CHECK_CASE(lateTimerTicksOnceThenKeepsItsSlots)
{
    auto dlg = Start();
    CHECK(dlg);
    dlg->SetTimer(1, 100);
    platform::SkipClock(350);  // busy through three due ticks
    platform::AdvanceClock(0);
    CHECK_EQ(dlg->ticks, (Ticks{{1, 350}}));
    platform::AdvanceClock(50);
    CHECK_EQ(dlg->ticks, (Ticks{{1, 350}, {1, 400}}));
}

CHECK_CASE(sameMomentTicksComeInDueTimeThenIdOrder)
{
    auto dlg = Start();
    CHECK(dlg);
    dlg->SetTimer(3, 300);
    dlg->SetTimer(2, 150);
    dlg->SetTimer(1, 100);
    platform::AdvanceClock(300);
    CHECK_EQ(dlg->ticks, (Ticks{{1, 100}, {2, 150}, {1, 200}, {1, 300}, {2, 300}, {3, 300}}));
}

CHECK_CASE(timersAreAccurateToTheMillisecond)
{
    auto dlg = Start();
    CHECK(dlg);
    dlg->SetTimer(1, 250);
    platform::AdvanceClock(249);
    CHECK(dlg->ticks.empty());
    platform::AdvanceClock(1);
    CHECK_EQ(dlg->ticks, (Ticks{{1, 250}}));
    // Setting a running timer restarts it with the new period; killing it twice is harmless.
    dlg->SetTimer(1, 40);
    platform::AdvanceClock(40);
    CHECK_EQ(dlg->ticks.back(), (std::pair<UINT_PTR, long long>{1, 290}));
    CHECK(dlg->KillTimer(1));
    CHECK(!dlg->KillTimer(1));
    platform::AdvanceClock(1000);
    CHECK_EQ(dlg->ticks.size(), std::size_t(2));
}

CHECK_CASE(timerAtTicksOnceAtItsMicrosecond)
{
    auto dlg = Start();
    CHECK(dlg);
    const long long t0 = platform::TimerClockUs();
    dlg->SetTimer(1, 100);
    dlg->SetTimerAt(1, t0 + 2'500);  // takes the periodic timer's place
    platform::AdvanceClock(2);
    CHECK(dlg->ticks.empty());
    platform::AdvanceClock(1);
    CHECK_EQ(dlg->ticks.size(), std::size_t(1));
    CHECK_EQ(dlg->lastTickUs, t0 + 2'500);
    platform::AdvanceClock(1000);
    CHECK_EQ(dlg->ticks.size(), std::size_t(1));
    CHECK(!dlg->KillTimer(1));
    // A time already past ticks at once, and the clock does not go back for it.
    dlg->SetTimerAt(1, t0);
    platform::AdvanceClock(0);
    CHECK_EQ(dlg->ticks.size(), std::size_t(2));
    CHECK_EQ(dlg->lastTickUs, t0 + 1'003'000);
}

// On the steady clock: the wake-up comes a little before the due time and the tick is
// held for it, so the tick is never early and takes one wake-up, not a string of them.
CHECK_CASE(timerAtWakesOnceOnTheSteadyClock)
{
    auto dlg = Start();
    CHECK(dlg);
    platform::UseSteadyClock();
    struct ManualAgain {
        ~ManualAgain() { platform::UseManualClock(); }
    } manualAgain;
    // Idle, the last moment is waited out awake; with every core busy the timer sleeps to
    // its due time instead. Either way: once, never early, one wake-up.
    for (bool busy : {false, true}) {
        check::Row row(busy ? "every core busy" : "idle");
        std::atomic<bool> stop{false};
        std::atomic<unsigned> running{0};
        std::vector<std::thread> spinners;
        if (busy) {
            const unsigned count = std::max(1u, std::thread::hardware_concurrency()) + 1;
            for (unsigned i = 0; i < count; ++i)
                spinners.emplace_back([&stop, &running] {
                    ++running;
                    while (!stop.load(std::memory_order_relaxed)) {
                    }
                });
            while (running < count) {
            }
        }
        dlg->ticks.clear();
        const long long due = platform::TimerClockUs() + 60'000;  // past the idleness's next reading
        const long long before = platform::WakeUpCount();
        dlg->SetTimerAt(1, due);
        while (dlg->ticks.empty() && platform::TimerClockUs() < due + 2'000'000) user_input::WaitForEvents();
        stop = true;
        for (std::thread& t : spinners) t.join();
        CHECK_EQ(dlg->ticks.size(), std::size_t(1));
        CHECK(dlg->lastTickUs >= due);
        CHECK_EQ(platform::WakeUpCount() - before, 1LL);
    }
}

CHECK_CASE(clicksAreRoutedByTheControlsCurrentId)
{
    auto dlg = Start();
    CHECK(dlg);
    CWnd* button = dlg->GetDlgItem(IDC_GO);
    CHECK(button);
    user_input::Click(*button);
    user_input::Click(*button);
    CHECK_EQ(dlg->clicks, (std::vector<int>{IDC_GO, IDC_STOP}));
}

CHECK_CASE(commandsAreRoutedByIdAndNotificationCode)
{
    auto dlg = Start();
    CHECK(dlg);
    CWnd* field = dlg->GetDlgItem(IDC_FIELD);
    CHECK(field);
    user_input::Type(*field, u"42");
    CHECK(dlg->fieldUpdates > 0);
    CHECK_EQ(dlg->fieldCommands, 0);
}

CHECK_CASE(textTheProgramWritesRaisesNoUpdate)
{
    auto dlg = Start();
    CHECK(dlg);
    CWnd* field = dlg->GetDlgItem(IDC_FIELD);
    CHECK(field);
    field->SetWindowText(CString(u"17"));
    field->SetWindowText(CString());
    CHECK_EQ(dlg->fieldUpdates, 0);
    // The user's edits still do.
    user_input::Type(*field, u"5");
    CHECK(dlg->fieldUpdates > 0);
}

CHECK_CASE(stringsComeFromTheResourcesTheBuildMade)
{
    auto dlg = Start();
    CHECK(dlg);
    CString text;
    CHECK(text.LoadString(IDS_FIXTURE));
    CHECK_EQ(std::u16string(text.View()), std::u16string(u"从资源来"));
    CHECK(!text.LoadString(IDS_FIXTURE + 1));
    CHECK(text.IsEmpty());
}
