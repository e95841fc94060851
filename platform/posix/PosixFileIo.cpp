#include "PosixFileIo.h"

#include <cerrno>
#include <unistd.h>

namespace vantel
{

bool PosixFileIo::writeAll (int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*> (data);

    while (size > 0)
    {
        const auto n = ::write (fd, bytes, size);

        if (n < 0 && errno == EINTR)
            continue;

        if (n <= 0)
            return false;

        bytes += n;
        size -= (size_t) n;
    }

    return true;
}

} // namespace vantel
