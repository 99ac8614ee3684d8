// Everything the program's windows use from the framework.
#pragma once

#include "ui/platform/cstring.h"
#include "ui/platform/data_exchange.h"
#include "ui/platform/dialog.h"
#include "ui/platform/gdi.h"
#include "ui/platform/geometry.h"
#include "ui/platform/menu.h"
#include "ui/platform/message_box.h"
#include "ui/platform/message_map.h"
#include "ui/platform/winapp.h"
#include "ui/platform/wintypes.h"
#include "ui/platform/wnd.h"
