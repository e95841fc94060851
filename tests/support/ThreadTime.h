#pragma once

#include <ctime>

namespace movra_test
{

/** The processor time the calling thread has used, in seconds: what a bound on the work a call
    takes is measured in, since other work on the machine stretches the clock's time far more than
    this. Not wholly: in a virtual machine it also counts the time its processor was lent away, so
    a busy host stretches it too. A bound needs a wide margin, or a peer timed in the same run. */
inline double threadSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec / 1.0e9;
}

} // namespace movra_test
