// The timer service's one wake-up: a precise single-shot QTimer, and the steady clock.
#include "ui/platform/backend.h"

#include "ui/platform/edge.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace platform::backend {
namespace {

QPointer<QTimer> g_wakeUp;

}  // namespace

long long SteadyNowMs()
{
    static QElapsedTimer steady = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return steady.elapsed();
}

void ArmWakeUp(long long delayMs)
{
    if (!g_wakeUp) {
        // Owned by the application object, so it goes before Qt does.
        g_wakeUp = new QTimer(QCoreApplication::instance());
        g_wakeUp->setSingleShot(true);
        g_wakeUp->setTimerType(Qt::PreciseTimer);
        QObject::connect(g_wakeUp, &QTimer::timeout, [] { edge::WakeUp(); });
    }
    g_wakeUp->start(int(std::clamp(delayMs, 0LL, 24LL * 3600 * 1000)));
}

void DisarmWakeUp()
{
    if (g_wakeUp) g_wakeUp->stop();
}

}  // namespace platform::backend
