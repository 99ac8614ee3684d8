#include "framework/qt/x11_window_manager.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace platform::detail {
namespace {

// A manager answers within milliseconds; one that never does must not hold the program up.
constexpr int kAnswerTimeoutMs = 250;
// The frame is asked for once, before the window is shown, and a late answer misplaces it
// for good: a busy machine gets longer.
constexpr int kFrameAnswerTimeoutMs = 1000;
// How often a window waits for the manager to hand on a click before it goes regardless.
constexpr int kHideTries = 4;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* c)
{
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name)
{
    const Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// A property of 32-bit items, empty when it is not set or is of another type.
std::vector<uint32_t> Values(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type)
{
    const Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 4096), nullptr), &std::free);
    if (!reply || reply->format != 32 || reply->type != type) return {};
    const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(data, data + xcb_get_property_value_length(reply.get()) / 4);
}

bool ManagerRunning(xcb_connection_t* c)
{
    return !Values(c, Root(c), Atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW).empty();
}

bool ManagerSupports(xcb_connection_t* c, xcb_atom_t hint)
{
    const std::vector<uint32_t> supported = Values(c, Root(c), Atom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), hint) != supported.end();
}

// The manager's answers the framework waits for, seen before Qt handles them.
class Answers : public QAbstractNativeEventFilter {
public:
    static Answers& Instance()
    {
        static Answers answers;
        if (answers.m_app != QCoreApplication::instance()) {
            answers.m_app = QCoreApplication::instance();
            answers.m_app->installNativeEventFilter(&answers);
        }
        return answers;
    }

    // `then` runs (queued, on `context`) at the answer, or when the manager is too slow.
    void Expect(xcb_window_t window, uint8_t event, xcb_atom_t property, QObject* context, std::function<void()> then,
                int timeoutMs = kAnswerTimeoutMs)
    {
        const int id = ++m_lastId;
        m_waiting.push_back({id, window, event, property, context, std::move(then)});
        QTimer::singleShot(timeoutMs, context, [this, id] { Answer(id); });
    }

    // While set, clicks the pointer grab reports on the root window go to `held`.
    void HoldClicks(xcb_window_t root, qreal ratio, std::function<void(const HeldClick&)> held)
    {
        m_root = root;
        m_ratio = ratio;
        m_held = std::move(held);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t") return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        const uint8_t type = event->response_type & 0x7F;
        const bool sent = (event->response_type & 0x80) != 0;
        if ((type == XCB_BUTTON_PRESS || type == XCB_BUTTON_RELEASE) && m_held) {
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
            if (button->event == m_root && button->detail >= 1 && button->detail <= 3) {
                static constexpr Qt::MouseButton kButtons[] = {Qt::LeftButton, Qt::MiddleButton, Qt::RightButton};
                const QPoint global(int(std::lround(button->root_x / m_ratio)), int(std::lround(button->root_y / m_ratio)));
                m_held({type == XCB_BUTTON_PRESS, global, kButtons[button->detail - 1]});
                return true;
            }
        }
        if (type == XCB_CONFIGURE_NOTIFY && sent) {
            AnswerAll(reinterpret_cast<const xcb_configure_notify_event_t*>(event)->window, type, XCB_ATOM_NONE);
        } else if (type == XCB_PROPERTY_NOTIFY) {
            const auto* notify = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            AnswerAll(notify->window, type, notify->atom);
        }
        return false;  // Qt learns from the same events
    }

private:
    struct Waiter {
        int id;
        xcb_window_t window;
        uint8_t event;
        xcb_atom_t property;
        QPointer<QObject> context;
        std::function<void()> then;
    };

    void AnswerAll(xcb_window_t window, uint8_t event, xcb_atom_t property)
    {
        std::vector<int> ids;
        for (const Waiter& w : m_waiting)
            if (w.window == window && w.event == event && w.property == property) ids.push_back(w.id);
        for (int id : ids) Answer(id);
    }

    void Answer(int id)
    {
        const auto it = std::find_if(m_waiting.begin(), m_waiting.end(), [id](const Waiter& w) { return w.id == id; });
        if (it == m_waiting.end()) return;
        Waiter waiter = std::move(*it);
        m_waiting.erase(it);
        // Queued: Qt first delivers the input it read before the answer.
        if (waiter.context) QMetaObject::invokeMethod(waiter.context, std::move(waiter.then), Qt::QueuedConnection);
    }

    QCoreApplication* m_app = nullptr;
    std::vector<Waiter> m_waiting;
    xcb_window_t m_root = XCB_NONE;
    qreal m_ratio = 1;
    std::function<void(const HeldClick&)> m_held;
    int m_lastId = 0;
};

}  // namespace

std::optional<QMargins> EstimateFrameMargins(QWidget& window)
{
    xcb_connection_t* c = Connection();
    const auto id = xcb_window_t(window.internalWinId());
    if (!c || !window.isWindow() || !id) return std::nullopt;
    const xcb_atom_t request = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = Atom(c, "_NET_FRAME_EXTENTS");
    if (!ManagerRunning(c) || !ManagerSupports(c, request)) return std::nullopt;

    QEventLoop loop;
    Answers::Instance().Expect(id, XCB_PROPERTY_NOTIFY, extents, &loop, [&loop] { loop.quit(); }, kFrameAnswerTimeoutMs);
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = id;
    message.type = request;
    xcb_send_event(c, 0, Root(c), XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(c);
    // The window is not shown yet, so no input can be meant for it.
    loop.exec(QEventLoop::ExcludeUserInputEvents);

    const std::vector<uint32_t> v = Values(c, id, extents, XCB_ATOM_CARDINAL);
    if (v.size() != 4) return std::nullopt;
    // The manager counts device pixels; the widget, device-independent ones.
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](uint32_t pixels) { return int(std::lround(pixels / ratio)); };
    return QMargins(logical(v[0]), logical(v[2]), logical(v[1]), logical(v[3]));
}

std::optional<QRect> ServerFrameGeometry(const QWidget& window)
{
    xcb_connection_t* c = Connection();
    const auto id = xcb_window_t(window.internalWinId());
    if (!c || !id || !window.isVisible()) return std::nullopt;
    const Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, Root(c), 0, 0), nullptr), &std::free);
    const Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr),
                                                   &std::free);
    const std::vector<uint32_t> v = Values(c, id, Atom(c, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    if (!origin || !geometry || v.size() != 4) return std::nullopt;
    const QRect frame(origin->dst_x - int(v[0]), origin->dst_y - int(v[2]), geometry->width + int(v[0] + v[1]),
                      geometry->height + int(v[2] + v[3]));
    const qreal ratio = window.devicePixelRatioF();
    return QRect(int(std::lround(frame.x() / ratio)), int(std::lround(frame.y() / ratio)),
                 int(std::lround(frame.width() / ratio)), int(std::lround(frame.height() / ratio)));
}

void AfterWindowManager(QWidget& window, QObject* context, std::function<void()> then)
{
    xcb_connection_t* c = Connection();
    const auto id = xcb_window_t(window.internalWinId());
    if (!c || !id || !window.isVisible() || !ManagerRunning(c)) {
        then();
        return;
    }
    Answers::Instance().Expect(id, XCB_CONFIGURE_NOTIFY, XCB_ATOM_NONE, context, std::move(then));
    // A request that changes nothing: the manager handles it after everything before it and
    // answers with a ConfigureNotify of its own (ICCCM 4.1.5).
    xcb_configure_window(c, id, 0, nullptr);
    xcb_flush(c);
}

namespace {

struct Hiding {
    QPointer<QWidget> window;
    QPointer<QWidget> beneath;  // the owner, where the manager's answers can come
    QPointer<QObject> context;
    std::function<void()> hide;
    std::function<void(const HeldClick&)> held;
};

void Release(xcb_connection_t* c)
{
    Answers::Instance().HoldClicks(XCB_NONE, 1, nullptr);
    xcb_ungrab_pointer(c, XCB_CURRENT_TIME);
    xcb_flush(c);
}

void TryHide(const std::shared_ptr<Hiding>& h, int triesLeft)
{
    if (!h->window || !h->context) return;
    xcb_connection_t* c = Connection();
    if (!c || !h->window->internalWinId() || !h->window->isVisible() || !ManagerRunning(c)) {
        h->hide();
        return;
    }
    // Owner events: a click on one of the program's windows is reported as always; one on
    // another client's window, the manager's frame, is reported on the root window.
    const Reply<xcb_grab_pointer_reply_t> grab(
        xcb_grab_pointer_reply(c,
                               xcb_grab_pointer(c, 1, Root(c), XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                                XCB_CURRENT_TIME),
                               nullptr),
        &std::free);
    if (!grab || grab->status != XCB_GRAB_STATUS_SUCCESS) {
        if (triesLeft <= 1) {
            h->hide();
            return;
        }
        // Someone, the manager for its click-to-focus, holds a click: once it has handed it
        // on, to this window still shown, try again.
        AfterWindowManager(*h->window, qApp, [h, triesLeft] { TryHide(h, triesLeft - 1); });
        return;
    }
    // Clicks the manager handed on before the grab may still wait in Qt's queue: they reach
    // the window before it goes, as the answer to a request sent now comes after them.
    AfterWindowManager(*h->window, qApp, [h, c] {
        if (!h->window || !h->context) {
            Release(c);
            return;
        }
        Answers::Instance().HoldClicks(Root(c), h->window->devicePixelRatioF(), h->held);
        h->hide();  // the unmap goes out before anything later: one connection keeps the order
        xcb_flush(c);
        // The manager takes its frame down when it sees the unmap; its answer to a request
        // sent after that says the frame has gone.
        if (h->beneath && h->beneath->isVisible()) AfterWindowManager(*h->beneath, qApp, [c] { Release(c); });
        else Release(c);
    });
}

}  // namespace

void HideHoldingClicks(QWidget& window, QObject* context, std::function<void()> hide,
                       std::function<void(const HeldClick&)> held)
{
    auto h = std::make_shared<Hiding>();
    h->window = &window;
    h->beneath = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    h->context = context;
    h->hide = std::move(hide);
    h->held = std::move(held);
    TryHide(h, kHideTries);
}

}  // namespace platform::detail
