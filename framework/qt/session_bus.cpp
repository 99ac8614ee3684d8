#include "framework/qt/session_bus.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>

namespace platform::detail {

void NoSessionBusAutolaunch()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) return;
    // The D-Bus library's own fallback before it would autolaunch.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo::exists(QString::fromLocal8Bit(runtime + "/bus"))) return;
    // An address of no known transport: the library refuses it without starting anything.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
}

}  // namespace platform::detail
