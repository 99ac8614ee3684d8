/*
 * Keeps a closing window from swallowing clicks by catching its mouse events in an
 * application-wide filter and sending them to the window beneath. Dismiss attaches a Dismissal to
 * the window and hands the hiding to HideHoldingClicks, whose callback hides the window and then
 * calls Hidden(). Until then clicks are stored and AfterDismissal callbacks wait; Hidden()
 * releases both. Clicks are redelivered from the event queue, never from inside the filter.
 */
#include "framework/qt/window_dismissal.h"

#include "framework/qt/x11_window_manager.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWindow>

#include <utility>
#include <vector>

namespace platform::detail {
namespace {

struct Click {
    QEvent::Type type;
    QPointF global;
    Qt::MouseButton button;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;
};

// The window the click would have reached had `closing` gone at once: its owner when the
// click lies on it, else whichever of the program's windows lies there.
QWidget* WindowBeneath(const QPoint& global, QWidget* owner, const QWidget* closing)
{
    const auto holds = [&global](const QWidget* w) {
        return w && w->isVisible() && w->rect().contains(w->mapFromGlobal(global));
    };
    if (holds(owner)) return owner;
    QWidget* at = QApplication::topLevelAt(global);
    // The closing window may still be the topmost one here; the click is then dropped, not sent
    // back to it.
    return at != closing && holds(at) ? at : nullptr;
}

void Redeliver(const Click& click, QWidget* owner, const QWidget* closing)
{
    QWidget* target = WindowBeneath(click.global.toPoint(), owner, closing);
    QWindow* handle = target ? target->windowHandle() : nullptr;
    if (!handle) return;
    // Through the window, as the platform delivers it: the right button's press there also
    // raises the context-menu event.
    const QPointF local = handle->mapFromGlobal(click.global);
    QMouseEvent event(click.type, local, local, click.global, click.button, click.buttons, click.modifiers);
    QCoreApplication::sendEvent(handle, &event);
}

QWidget* Owner(const QWidget& window)
{
    return window.parentWidget() ? window.parentWidget()->window() : nullptr;
}

void ForwardClick(const Click& click, QWidget* owner, QWidget* closing)
{
    // After the event that brought it: the window beneath may be blocked by this one until then.
    QMetaObject::invokeMethod(
        qApp, [click, owner = QPointer<QWidget>(owner), closing = QPointer<QWidget>(closing)] {
        Redeliver(click, owner, closing);
    }, Qt::QueuedConnection);
}

// A child of the window, so it dies with it. It outlives the hiding and goes on forwarding late
// clicks until the window is shown again.
class Dismissal : public QObject {
public:
    static constexpr const char* kName = "sumflashDismissal";

    explicit Dismissal(QWidget& window) : QObject(&window), m_window(window)
    {
        setObjectName(QString::fromLatin1(kName));
        qApp->installEventFilter(this);
    }

    ~Dismissal() override
    {
        // The window went before the manager answered: whoever waits goes on.
        for (const auto& then : std::exchange(m_after, {})) then();
    }

    bool Pending() const { return m_pending; }

    void After(std::function<void()> then) { m_after.push_back(std::move(then)); }

    void Hidden()
    {
        // Cleared first, so a callback that calls Dismiss or AfterDismissal no longer finds this
        // one pending.
        m_pending = false;
        for (const Click& click : m_clicks) Forward(click);
        m_clicks.clear();
        // The list is moved out before the loop: each callback runs once, even if one of them
        // destroys the window and so this object.
        for (const auto& then : std::exchange(m_after, {})) then();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees every object's events; only this window and the widgets inside it count.
        // A dialog parented to it is its own window() and passes untouched.
        if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != &m_window) return false;
        switch (event->type()) {
        case QEvent::Show:
            // Shown again: an ordinary window once more.
            if (watched == &m_window && !m_pending) {
                // Filtering stops now, but deletion waits for the event loop because this object
                // is still handling the event.
                qApp->removeEventFilter(this);
                deleteLater();
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // Copied by value, since the event is gone by the time the click is redelivered.
            const Click click{event->type(), mouse->globalPosition(), mouse->button(), mouse->buttons(), mouse->modifiers()};
            if (m_pending) m_clicks.push_back(click);
            else Forward(click);
            return true;
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::Wheel: return true;
        default: return false;
        }
    }

private:
    void Forward(const Click& click) { ForwardClick(click, Owner(m_window), &m_window); }

    QWidget& m_window;
    bool m_pending = true;
    std::vector<Click> m_clicks;
    std::vector<std::function<void()>> m_after;
};

Dismissal* PendingDismissal(QWidget& window)
{
    // A finished Dismissal can still be a child under the same name, so the search goes on until
    // one is pending.
    for (QObject* child : window.findChildren<QObject*>(QString::fromLatin1(Dismissal::kName), Qt::FindDirectChildrenOnly))
        if (auto* d = dynamic_cast<Dismissal*>(child); d && d->Pending()) return d;
    return nullptr;
}

}  // namespace

void Dismiss(QWidget& window, std::function<void()> hide)
{
    if (PendingDismissal(window)) return;
    auto* dismissal = new Dismissal(window);
    HideHoldingClicks(
        window, dismissal,
        [dismissal, hide = std::move(hide)] {
        // Hiding comes before Hidden(), whose callbacks count on the window being off the screen.
        hide();
        dismissal->Hidden();
    },
        // A click the window manager's frame would have taken while the window went.
        [owner = QPointer<QWidget>(Owner(window)), closing = QPointer<QWidget>(&window)](const HeldClick& held) {
        // Qt's buttons() is the state after the event: a left press carries LeftButton, its
        // release NoButton.
        const Qt::MouseButtons buttons = held.press ? Qt::MouseButtons(held.button) : Qt::NoButton;
        ForwardClick({held.press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, QPointF(held.global),
                      held.button, buttons, QGuiApplication::keyboardModifiers()},
                     owner, closing);
    });
}

void AfterDismissal(QWidget& window, std::function<void()> then)
{
    // With nothing pending, `then` has already run when this returns.
    if (Dismissal* pending = PendingDismissal(window)) pending->After(std::move(then));
    else then();
}

}  // namespace platform::detail
