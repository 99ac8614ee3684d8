// The seam's sound resources on Qt: the clips rc2cpp embedded in the resource tables.
#include "framework/backend.h"

#include "framework/edge.h"

namespace platform::backend {

std::span<const unsigned char> LoadResourceWave(unsigned id)
{
    const FileResource* file = edge::FindFile(FileKind::Wave, int(id));
    return file ? file->data : std::span<const unsigned char>();
}

}  // namespace platform::backend
