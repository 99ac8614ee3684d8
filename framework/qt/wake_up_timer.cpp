// The timer service's one wake-up, and the steady clock. On Linux the wake-up is a timer
// descriptor due at an absolute time of that clock: the event loop wakes when the tick is
// due, where a QTimer counts whole milliseconds from when it was started and the event
// loop's wait rounds up to the next one. Elsewhere a precise single-shot QTimer.
#include "framework/backend.h"

#include "framework/edge.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace platform::backend {
namespace {

#ifdef Q_OS_LINUX
class WakeUp {
public:
    WakeUp() : m_fd(timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC))
    {
        if (m_fd < 0) return;
        // Owned by the application object, so it goes before Qt does.
        m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(m_notifier, &QSocketNotifier::activated, [this] {
            // The ticks first: on a busy machine every system call before them is a chance
            // for the scheduler to put this thread back in the queue. Setting the descriptor
            // again clears it; only when nothing did is it read, so that an expiry after
            // the new setting is never lost.
            m_armedUs = 0;
            edge::WakeUp();
            if (m_armedUs == 0) {
                unsigned long long expirations = 0;
                [[maybe_unused]] const auto n = read(m_fd, &expirations, sizeof expirations);
            }
        });
    }
    ~WakeUp()
    {
        delete m_notifier;
        if (m_fd >= 0) close(m_fd);
    }

    bool Ready() const { return m_notifier != nullptr; }
    void ArmAt(long long dueUs)
    {
        // Zero would disarm it: a due time already past is the earliest moment there is.
        dueUs = std::max(dueUs, 1LL);
        if (dueUs == m_armedUs) return;
        m_armedUs = dueUs;
        itimerspec when{};
        when.it_value.tv_sec = dueUs / 1000000;
        when.it_value.tv_nsec = dueUs % 1000000 * 1000;
        timerfd_settime(m_fd, TFD_TIMER_ABSTIME, &when, nullptr);
    }
    void Disarm()
    {
        m_armedUs = 0;
        const itimerspec never{};
        if (m_fd >= 0) timerfd_settime(m_fd, 0, &never, nullptr);
    }

private:
    int m_fd;
    long long m_armedUs = 0;  // what the descriptor is set to; 0: nothing
    QPointer<QSocketNotifier> m_notifier;
};

std::unique_ptr<WakeUp> g_descriptor;
#endif

QPointer<QTimer> g_fallback;

void ArmFallback(long long dueUs)
{
    if (!g_fallback) {
        g_fallback = new QTimer(QCoreApplication::instance());
        g_fallback->setSingleShot(true);
        g_fallback->setTimerType(Qt::PreciseTimer);
        QObject::connect(g_fallback, &QTimer::timeout, [] { edge::WakeUp(); });
    }
    // Rounded up: woken before the due time, the service would find nothing due.
    const long long ms = (dueUs - SteadyNowUs() + 999) / 1000;
    g_fallback->start(int(std::clamp(ms, 0LL, 24LL * 3600 * 1000)));
}

}  // namespace

long long SteadyNowUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

void ArmWakeUpAt(long long dueUs)
{
#ifdef Q_OS_LINUX
    if (!g_descriptor) g_descriptor = std::make_unique<WakeUp>();
    if (g_descriptor->Ready()) {
        g_descriptor->ArmAt(dueUs);
        return;
    }
#endif
    ArmFallback(dueUs);
}

bool IdleCoreNow()
{
#ifdef Q_OS_LINUX
    // The fourth field of /proc/loadavg counts the threads runnable at this moment, this
    // one among them.
    static const long cores = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN));
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (!file) return true;
    double averages[3];
    long runnable = 0, threads = 0;
    const int read = std::fscanf(file, "%lf %lf %lf %ld/%ld", &averages[0], &averages[1], &averages[2], &runnable, &threads);
    std::fclose(file);
    return read != 5 || runnable - 1 < cores;
#else
    return true;
#endif
}

void KeepTimePrecisely(bool)
{
    // Nothing to ask: the wake-up is an absolute high-resolution timer already, and a higher
    // priority is not the unprivileged program's to take on Linux.
}

void DisarmWakeUp()
{
#ifdef Q_OS_LINUX
    if (g_descriptor) g_descriptor->Disarm();
#endif
    if (g_fallback) g_fallback->stop();
}

}  // namespace platform::backend
