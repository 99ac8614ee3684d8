/*
 * Loads an icon by resource id through the backend's LoadIcon.
 */
#include "ui/platform/icons.h"

#include "ui/platform/backend.h"

namespace platform {

HICON LoadIconResource(UINT id)
{
    return backend::LoadIcon(id);
}

}  // namespace platform
