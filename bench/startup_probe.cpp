// Linked into a program, it reports on stdout when the first window has painted (from the
// BENCH_T0_NS the launcher set just before exec), and BENCH_SETTLE_MS (default 1000) later
// the peak RSS and the threads; then it ends the process. With BENCH_LAYOUT set it also writes the window's
// controls there, one a line, for the reference program to copy.
#include "bench/common.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QGroupBox>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <iostream>
#include <unistd.h>

namespace {

// How long the program runs after its first frame before its peak RSS is read.
int SettleMs()
{
    const char* ms = std::getenv("BENCH_SETTLE_MS");
    return ms ? std::atoi(ms) : 1000;
}

void WriteLayout(QWidget* window, const char* path)
{
    QFile out(QString::fromLocal8Bit(path));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    for (QObject* o : window->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        QString kind = "other", text;
        if (auto* l = qobject_cast<QLabel*>(w)) kind = "label", text = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(w)) kind = "edit", text = e->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w)) kind = "group", text = g->title();
        else if (auto* b = qobject_cast<QAbstractButton*>(w)) kind = b->inherits("QPushButton") ? "button" : "check", text = b->text();
        const QRect g = w->geometry();
        const QStringList fields = {kind, QString::number(g.x()), QString::number(g.y()), QString::number(g.width()),
                                    QString::number(g.height()), w->isVisible() ? "1" : "0", w->hasFocus() ? "1" : "0",
                                    w->font().toString(), text.replace('\n', ' ')};
        out.write(fields.join('\t').toUtf8() + '\n');
    }
}

class Probe : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_seen || event->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isWindow()) return false;
        m_seen = true;
        // After this paint and its flush, in the same pass of the event loop.
        QTimer::singleShot(0, this, [this, window] {
            const long long painted = bench::NowNs();
            const char* t0 = std::getenv("BENCH_T0_NS");
            std::cout << "startup_ms=" << (t0 ? double(painted - std::atoll(t0)) / 1e6 : -1) << '\n';
            std::cout << "window=" << window->width() << 'x' << window->height() << '\n';
            if (const char* layout = std::getenv("BENCH_LAYOUT")) WriteLayout(window, layout);
            QTimer::singleShot(SettleMs(), this, [] {
                std::cout << "rss_kb=" << bench::StatusKb("VmHWM") << '\n';
                std::cout << "threads=" << bench::ThreadSummary() << '\n';
                std::cout.flush();
                _exit(0);
            });
        });
        return false;
    }

private:
    bool m_seen = false;
};

void InstallProbe()
{
    auto* probe = new Probe;
    probe->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(probe);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallProbe)
