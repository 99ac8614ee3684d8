// Everything the program's windows use from the framework.
#pragma once

#include "framework/cstring.h"
#include "framework/data_exchange.h"
#include "framework/dialog.h"
#include "framework/gdi.h"
#include "framework/geometry.h"
#include "framework/menu.h"
#include "framework/message_box.h"
#include "framework/message_map.h"
#include "framework/winapp.h"
#include "framework/wintypes.h"
#include "framework/wnd.h"
