// Modal dialogs as the classic frameworks run them: the dialog made modeless, its owner
// disabled, and a message loop of our own that lets the dialog manager see every key.
#include "framework/win32/native.h"

#include <vector>

namespace platform::win32 {
namespace {
std::vector<backend::ModalLoop*> g_loops;
}

backend::ModalLoop* ModalLoopOf(HWND dialog)
{
    for (backend::ModalLoop* loop : g_loops)
        if (loop->dialog == dialog) return loop;
    return nullptr;
}

}  // namespace platform::win32

namespace platform::backend {

using namespace platform::win32;

int RunModalLoop(Window& dialog, ModalLoop*& running)
{
    ModalLoop loop;
    loop.dialog = Hwnd(dialog);
    HWND owner = GetWindow(loop.dialog, GW_OWNER);
    if (owner && IsWindowEnabled(owner)) {
        EnableWindow(owner, FALSE);
        loop.disabledOwner = owner;
    }
    ModalLoop* outer = std::exchange(running, &loop);
    g_loops.push_back(&loop);
    ShowWindow(loop.dialog, SW_SHOWNORMAL);
    MSG msg;
    while (!loop.ended) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(int(msg.wParam));  // for the loop outside
            break;
        }
        if (got < 0) break;
        if (!IsWindow(loop.dialog)) {
            // Destroyed without ending the loop: DoModal returns, as the classic frameworks do.
            loop.code = -1;
            break;
        }
        // The function keys past F1 are the dialog's, whichever control has the focus; the
        // dialog manager would give them to the control.
        if (msg.message == WM_KEYDOWN && msg.wParam >= VK_F2 && msg.wParam <= VK_F12 &&
            (msg.hwnd == loop.dialog || IsChild(loop.dialog, msg.hwnd))) {
            if (Window* dialog = WindowOf(loop.dialog)) edge::FunctionKey(*dialog, unsigned(msg.wParam));
            continue;
        }
        if (!IsDialogMessageW(loop.dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    std::erase(g_loops, &loop);
    if (loop.disabledOwner) EnableWindow(loop.disabledOwner, TRUE);
    running = outer;
    return loop.code;
}

void EndModalLoop(ModalLoop& loop, int code)
{
    loop.ended = true;
    loop.code = code;
    // Wakes GetMessage, should the loop be waiting.
    PostMessageW(loop.dialog, WM_NULL, 0, 0);
}

}  // namespace platform::backend
