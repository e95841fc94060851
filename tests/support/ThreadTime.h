#pragma once

#include <ctime>

namespace movra_test
{

/** The processor time the calling thread has used, in seconds: what a bound on the work a call
    takes is measured in, since a loaded machine stretches the clock's time but hardly this. */
inline double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec / 1.0e9;
}

} // namespace movra_test
