#pragma once

#include <ctime>

namespace movra_test
{

/** The processor time the calling thread has used, in seconds: the work a call did, which a
    loaded machine does not stretch as it stretches the time on the clock. */
inline double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec / 1.0e9;
}

} // namespace movra_test
