// The flash trainer made as the program makes it, for a probe that includes windows.h and so
// cannot include the framework's own headers beside it.
#pragma once

// Its native window, or null when it could not be made; one at a time.
void* MakeFlashTrainer();
void DestroyFlashTrainer();
