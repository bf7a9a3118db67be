/*
 * Creates the shared generator at the first call, which fixes its seed.
 */
#include "common/base/RandomRange.h"

#include "common/base/Clock.h"

CRandom& CRandom::Instance()
{
    static CRandom instance(TickCount());
    return instance;
}
