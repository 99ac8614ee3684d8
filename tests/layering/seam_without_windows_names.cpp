// The seam's headers must build beside a toolkit's windows.h, which defines these names
// as macros and types of its own; so they must not pull in wintypes.h. Compiled only.
#define WM_TIMER 0x0113
#define LOWORD(l) ((unsigned short)((l) & 0xffff))
#define RGB(r, g, b) ((unsigned long)(r))
#define TRUE 1
#define FALSE 0
typedef unsigned long DWORD;
typedef int BOOL;
typedef struct tagRECT {
    long left, top, right, bottom;
} RECT;

#include "framework/backend.h"
#include "framework/window.h"
#include "framework/edge.h"
#include "framework/resource_bundle.h"
