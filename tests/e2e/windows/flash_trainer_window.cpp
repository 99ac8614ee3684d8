/*
 * Keeps the trainer in a global, so its window outlives the call that made it.
 */
#include "tests/e2e/windows/flash_trainer_window.h"

#include "framework/window.h"
#include "res/resource.h"
#include "window/flash_dlg.h"

#include <memory>

namespace {
std::unique_ptr<CFlashDlg> g_trainer;
}

void* MakeFlashTrainer()
{
    g_trainer = std::make_unique<CFlashDlg>();
    // On failure the windowless object stays owned until the next call to either function.
    if (!g_trainer->Create(IDD_FLASH_DIALOG)) return nullptr;
    return g_trainer->m_hWnd->Native();
}

void DestroyFlashTrainer()
{
    g_trainer.reset();
}
