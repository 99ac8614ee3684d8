/*
 * A linear congruential generator modulo 2^32, by unsigned wraparound, that gives out bits 16 to
 * 30 of its state.
 */
#include "drill/crt_random.h"

#include <cstdint>

namespace {
thread_local std::uint32_t t_state = 1;
}

int CrtRand()
{
    // From state 1 this makes 2745024, so the first value returned is 41.
    t_state = t_state * 214013u + 2531011u;
    return int((t_state >> 16) & 0x7FFF);
}

void CrtSrand(unsigned seed)
{
    t_state = seed;
}
