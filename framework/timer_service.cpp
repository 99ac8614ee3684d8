#include "framework/timer_service.h"

#include "framework/backend.h"
#include "framework/dispatch.h"
#include "framework/window.h"
#include "framework/edge.h"
#include "framework/testing.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

namespace platform {
namespace {

// Periods below this are raised to it, so a zero period cannot spin.
constexpr long long kMinimumPeriodMs = 10;
constexpr long long kUsPerMs = 1000;
// A one-tick timer wakes this much before its due time and waits out the rest awake: the
// system takes a sleeping thread up to a millisecond or more late, a running one at once.
// Only while a core is idle: on a machine with none, the spin is time taken from the
// screen's server and counted against this thread when it must run next, so the timer
// then sleeps to its due time.
constexpr long long kLeadUs = 2000;
constexpr long long kIdleCheckUs = 20'000;

// Times are microseconds: whole milliseconds would put a tick up to a millisecond early
// or late against the moment its timer was set.
struct Timer {
    HWND window;
    UINT_PTR id;
    long long periodUs;  // 0: one tick, then the timer is gone
    long long dueUs;
    unsigned long long order;  // when it was set, for a stable tie-break
    long long WakeUs(long long leadUs) const { return periodUs == 0 ? dueUs - leadUs : dueUs; }
};

class TimerService {
public:
    static TimerService& Instance()
    {
        static TimerService service;
        return service;
    }

    void Set(HWND window, UINT_PTR id, UINT periodMs)
    {
        const long long period = std::max<long long>(periodMs, kMinimumPeriodMs) * kUsPerMs;
        Put(window, id, period, NowUs() + period);
    }

    void SetAt(HWND window, UINT_PTR id, long long dueUs) { Put(window, id, 0, dueUs); }

    void Put(HWND window, UINT_PTR id, long long period, long long due)
    {
        if (Timer* t = Find(window, id)) {
            t->periodUs = period;
            t->dueUs = due;
            t->order = ++m_order;
        } else {
            m_timers.push_back({window, id, period, due, ++m_order});
        }
        Rearm();
    }

    bool Kill(HWND window, UINT_PTR id)
    {
        const auto removed = std::erase_if(m_timers, [&](const Timer& t) { return t.window == window && t.id == id; });
        Rearm();
        return removed > 0;
    }

    void RemoveAll(HWND window)
    {
        std::erase_if(m_timers, [&](const Timer& t) { return t.window == window; });
        Rearm();
    }

    void UseManual()
    {
        m_manual = true;
        m_manualNowUs = 0;
        m_timers.clear();
        backend::DisarmWakeUp();
        if (m_precise) backend::KeepTimePrecisely(m_precise = false);
    }

    void UseSteady()
    {
        m_manual = false;
        m_timers.clear();
        backend::DisarmWakeUp();
        if (m_precise) backend::KeepTimePrecisely(m_precise = false);
    }

    long long wakeUps = 0;

    void Advance(long long ms)
    {
        if (!m_manual) return;
        const long long target = m_manualNowUs + std::max(0LL, ms) * kUsPerMs;
        RunDue(target);
        m_manualNowUs = std::max(m_manualNowUs, target);
    }

    void Skip(long long ms)
    {
        if (m_manual) m_manualNowUs += std::max(0LL, ms) * kUsPerMs;
    }

    long long Now() const { return NowUs() / kUsPerMs; }
    bool Manual() const { return m_manual; }
    long long NowUs() const { return m_manual ? m_manualNowUs : backend::SteadyNowUs() - m_startUs; }

    // Woken for a one-tick timer's lead: holds the thread until its due time.
    void AwaitLeadingTick() const
    {
        const Timer* first = Earliest();
        if (!first || first->periodUs != 0) return;
        const long long due = m_startUs + first->dueUs;
        if (due - backend::SteadyNowUs() > m_leadUs) return;  // woken early for something else
        while (backend::SteadyNowUs() < due) {
        }
    }

    // Delivers every tick due by `limit` (µs); a handler may set or kill timers meanwhile.
    void RunDue(long long limit)
    {
        while (const auto next = NextDue(limit)) {
            if (m_manual) m_manualNowUs = std::max(m_manualNowUs, next->dueUs);
            const long long now = NowUs();
            Timer* t = Find(next->window, next->id);
            if (t->periodUs == 0)
                m_timers.erase(m_timers.begin() + (t - m_timers.data()));
            else  // keep the cadence; a timer that fell behind skips to its next slot after now
                t->dueUs += t->periodUs * ((now - t->dueUs) / t->periodUs + 1);
            // Armed before the handler runs, so a modal loop inside it keeps the ticks coming.
            Rearm();
            // A faulty tick handler is reported there; the other timers keep their ticks.
            edge::Guarded([&] { detail::Send(next->window, WM_TIMER, next->id, 0); });
        }
        Rearm();
    }

private:
    TimerService() : m_startUs(backend::SteadyNowUs()) {}

    Timer* Find(HWND window, UINT_PTR id)
    {
        const auto it = std::find_if(m_timers.begin(), m_timers.end(),
                                     [&](const Timer& t) { return t.window == window && t.id == id; });
        return it == m_timers.end() ? nullptr : &*it;
    }

    const Timer* Earliest() const
    {
        const auto it = std::min_element(m_timers.begin(), m_timers.end(),
                                         [this](const Timer& a, const Timer& b) { return a.WakeUs(m_leadUs) < b.WakeUs(m_leadUs); });
        return it == m_timers.end() ? nullptr : &*it;
    }

    std::optional<Timer> NextDue(long long limit) const
    {
        std::optional<Timer> best;
        for (const Timer& t : m_timers) {
            if (t.dueUs > limit) continue;
            if (!best || std::tie(t.dueUs, t.id, t.order) < std::tie(best->dueUs, best->id, best->order)) best = t;
        }
        return best;
    }

    // Asked of the system at most every kIdleCheckUs: a timer is set several times a change.
    bool IdleCore()
    {
        const long long now = backend::SteadyNowUs();
        if (now - m_idleCheckedUs >= kIdleCheckUs) {
            m_idleCore = backend::IdleCoreNow();
            m_idleCheckedUs = now;
        }
        return m_idleCore;
    }

    void Rearm()
    {
        if (m_manual || m_inRearm) return;
        m_inRearm = true;
        if (const Timer* first = Earliest()) {
            if (first->periodUs == 0) m_leadUs = IdleCore() ? kLeadUs : 0;
            backend::ArmWakeUpAt(m_startUs + first->WakeUs(m_leadUs));
        } else {
            backend::DisarmWakeUp();
        }
        const bool precise = std::any_of(m_timers.begin(), m_timers.end(), [](const Timer& t) { return t.periodUs == 0; });
        if (precise != m_precise) backend::KeepTimePrecisely(m_precise = precise);
        m_inRearm = false;
    }

    std::vector<Timer> m_timers;
    unsigned long long m_order = 0;
    bool m_manual = false;
    bool m_inRearm = false;
    long long m_manualNowUs = 0;
    long long m_leadUs = kLeadUs;  // the lead the wake-up was last armed with
    bool m_idleCore = true;
    bool m_precise = false;  // asked of the system while a one-tick timer is pending
    long long m_idleCheckedUs = std::numeric_limits<long long>::min() / 2;
    long long m_startUs;
};

}  // namespace

void SetWindowTimer(HWND window, UINT_PTR id, UINT periodMs) { TimerService::Instance().Set(window, id, periodMs); }
void SetWindowTimerAt(HWND window, UINT_PTR id, long long dueUs) { TimerService::Instance().SetAt(window, id, dueUs); }
bool KillWindowTimer(HWND window, UINT_PTR id) { return TimerService::Instance().Kill(window, id); }
void detail::RemoveTimers(HWND window) { TimerService::Instance().RemoveAll(window); }
void UseManualClock() { TimerService::Instance().UseManual(); }
void UseSteadyClock() { TimerService::Instance().UseSteady(); }
long long WakeUpCount() { return TimerService::Instance().wakeUps; }
void AdvanceClock(long long ms) { TimerService::Instance().Advance(ms); }
void SkipClock(long long ms) { TimerService::Instance().Skip(ms); }
long long ClockNow() { return TimerService::Instance().Now(); }
long long TimerClockUs() { return TimerService::Instance().NowUs(); }
bool detail::OnManualClock() { return TimerService::Instance().Manual(); }
// Called from the toolkit's or the system's own dispatch: nothing may unwind into it.
void edge::WakeUp()
{
    Guarded([] {
        TimerService& service = TimerService::Instance();
        ++service.wakeUps;
        service.AwaitLeadingTick();
        service.RunDue(service.NowUs());
    });
}

}  // namespace platform
