// The timer service's wake-up: a high-resolution waitable timer on a thread of its own,
// which posts one message to a hidden window of the user-interface thread when it fires.
// Posted messages are dispatched by every message loop (ours, the dialog manager's,
// message boxes', menus'), ahead of paints and of SetTimer's low-priority WM_TIMER, and
// are not rounded to the system tick.
#include "framework/win32/native.h"

#include <avrt.h>
#include <mmsystem.h>

#include <algorithm>
#include <chrono>

#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif

namespace platform::backend {
namespace {

constexpr UINT kWakeUp = WM_APP + 2;

LRESULT CALLBACK WakeWindowProcedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kWakeUp) {
        edge::WakeUp();  // guarded there: nothing unwinds into the system's dispatcher
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class WakeUpThread {
public:
    static WakeUpThread& Instance()
    {
        static WakeUpThread instance;
        return instance;
    }

    void Arm(long long delayUs)
    {
        LARGE_INTEGER due;
        due.QuadPart = -std::max(1LL, delayUs * 10);  // relative, in 100 ns
        SetWaitableTimer(m_timer, &due, 0, nullptr, nullptr, FALSE);
    }

    void Disarm() { CancelWaitableTimer(m_timer); }

    ~WakeUpThread()
    {
        SetEvent(m_stop);
        WaitForSingleObject(m_thread, 2000);
        CloseHandle(m_thread);
        CloseHandle(m_timer);
        CloseHandle(m_stop);
    }

private:
    WakeUpThread()
    {
        WNDCLASSW wc{};
        wc.lpfnWndProc = WakeWindowProcedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"Sumflash.WakeUp";
        RegisterClassW(&wc);
        m_window = CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        m_timer = CreateWaitableTimerExW(nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
        if (!m_timer) m_timer = CreateWaitableTimerW(nullptr, FALSE, nullptr);
        m_stop = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        m_thread = CreateThread(nullptr, 0, &WakeUpThread::Run, this, 0, nullptr);
    }

    static DWORD WINAPI Run(void* self)
    {
        auto* me = static_cast<WakeUpThread*>(self);
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_TIME_CRITICAL);
        const HANDLE handles[] = {me->m_stop, me->m_timer};
        while (WaitForMultipleObjects(2, handles, FALSE, INFINITE) == WAIT_OBJECT_0 + 1)
            PostMessageW(me->m_window, kWakeUp, 0, 0);
        return 0;
    }

    HWND m_window = nullptr;
    HANDLE m_timer = nullptr;
    HANDLE m_stop = nullptr;
    HANDLE m_thread = nullptr;
};

}  // namespace

long long SteadyNowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

void ArmWakeUpAt(long long dueUs)
{
    WakeUpThread::Instance().Arm(dueUs - SteadyNowUs());
}

bool IdleCoreNow()
{
    // The machine's idle time since the last call, against one core's share of that time.
    static ULONGLONG lastIdle = 0, lastAll = 0;
    FILETIME idle, kernel, user;
    if (!GetSystemTimes(&idle, &kernel, &user)) return true;
    const auto value = [](const FILETIME& t) { return ULONGLONG(t.dwHighDateTime) << 32 | t.dwLowDateTime; };
    const ULONGLONG idleNow = value(idle), allNow = value(kernel) + value(user);  // kernel time counts the idle
    const ULONGLONG idleSpan = idleNow - lastIdle, allSpan = allNow - lastAll;
    lastIdle = idleNow;
    lastAll = allNow;
    SYSTEM_INFO machine;
    GetSystemInfo(&machine);
    const ULONGLONG cores = std::max<DWORD>(1, machine.dwNumberOfProcessors);
    // Half a core idle, on average over the span, counts as one.
    return allSpan == 0 || idleSpan * cores * 2 >= allSpan;
}

void KeepTimePrecisely(bool precisely)
{
    // While a round plays: the finest system tick, for the older timer should the
    // high-resolution one be missing and for the scheduler's own quantum, and the
    // multimedia class scheduler's "Games" class for this, the user-interface thread.
    // Asked only then, as a finer tick costs the whole machine power.
    static HANDLE mmcss = nullptr;
    if (precisely) {
        timeBeginPeriod(1);
        DWORD task = 0;
        if (!mmcss) mmcss = AvSetMmThreadCharacteristicsW(L"Games", &task);
    } else {
        if (mmcss) AvRevertMmThreadCharacteristics(mmcss);
        mmcss = nullptr;
        timeEndPeriod(1);
    }
}

void DisarmWakeUp()
{
    WakeUpThread::Instance().Disarm();
}

}  // namespace platform::backend
