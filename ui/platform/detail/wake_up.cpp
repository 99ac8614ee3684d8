#include "ui/platform/detail/wake_up.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <ctime>

#ifdef Q_OS_LINUX
#include <QSocketNotifier>

#include <sys/timerfd.h>
#include <unistd.h>
#endif

namespace platform::detail {

long long SteadyNowUs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000LL + now.tv_nsec / 1000;
}

#ifdef Q_OS_LINUX
// A timer descriptor due at an absolute time of the same clock: the event loop wakes when it
// is due, where a QTimer counts whole milliseconds from when it was started and the wait
// rounds up to the next one.
struct WakeUp::Impl {
    int fd = -1;
    QPointer<QSocketNotifier> notifier;

    explicit Impl(std::function<void()> call)
    {
        fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
        if (fd < 0) return;
        // Owned by the application object, so it goes before Qt does.
        notifier = new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(notifier, &QSocketNotifier::activated, [this, call = std::move(call)] {
            unsigned long long expirations = 0;
            if (read(fd, &expirations, sizeof expirations) == sizeof expirations) call();
        });
    }
    ~Impl()
    {
        delete notifier;
        if (fd >= 0) close(fd);
    }
    void Set(long long dueUs)
    {
        itimerspec when{};
        // Zero would disarm: a due time already past is the earliest moment there is.
        dueUs = std::max(dueUs, 1LL);
        when.it_value.tv_sec = dueUs / 1000000;
        when.it_value.tv_nsec = dueUs % 1000000 * 1000;
        timerfd_settime(fd, TFD_TIMER_ABSTIME, &when, nullptr);
    }
    void Clear()
    {
        const itimerspec never{};
        timerfd_settime(fd, 0, &never, nullptr);
    }
};
#else
struct WakeUp::Impl {
    QPointer<QTimer> timer;

    explicit Impl(std::function<void()> call)
    {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer, &QTimer::timeout, std::move(call));
    }
    ~Impl() { delete timer; }
    void Set(long long dueUs)
    {
        // Rounded up: a wake-up before the due time would find nothing due.
        const long long ms = (dueUs - SteadyNowUs() + 999) / 1000;
        if (timer) timer->start(int(std::clamp(ms, 0LL, 24LL * 3600 * 1000)));
    }
    void Clear()
    {
        if (timer) timer->stop();
    }
};
#endif

WakeUp::WakeUp(std::function<void()> call) : m_impl(std::make_unique<Impl>(std::move(call))) {}
WakeUp::~WakeUp() = default;

void WakeUp::ArmAt(long long dueUs) { m_impl->Set(dueUs); }
void WakeUp::Disarm() { m_impl->Clear(); }

}  // namespace platform::detail
