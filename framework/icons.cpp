/*
 * Forwards icon lookups by resource id straight to the backend.
 */
#include "framework/icons.h"

#include "framework/backend.h"

namespace platform {

HICON LoadIconResource(UINT id)
{
    return backend::LoadIcon(id);
}

}  // namespace platform
