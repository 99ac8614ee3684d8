// The session bus: Sumflash needs none of its own.
#pragma once

namespace platform::detail {

// Call before the QApplication exists. With no session bus to join, Qt's accessibility
// bridge would have the D-Bus library start one (dbus-launch) that no screen reader is on;
// this makes that connection fail at once instead. A bus that exists is left alone.
void NoSessionBusAutolaunch();

}  // namespace platform::detail
