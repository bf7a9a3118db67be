#pragma once

// How long each character of the account has been in the world, which the character login tells the client as the
// minutes played before it. A stay runs from the character login to the logout, to the return to the character select
// (whose user login comes on the authentication link) or to the next character login, whichever comes first; the
// time at the character select is nobody's.

#include "common/base/Clock.h"

#include <cstdint>
#include <map>

namespace standin
{
struct PlayTimeState
{
    static constexpr uint64_t kMicrosecondsPerMinute = 60'000'000;

    /// Ends the stay under way, if any, and begins one for the character; gives the whole minutes that the character
    /// spent in the world before.
    uint32_t BeginStay(uint32_t character)
    {
        EndStay();
        staying = character;
        stayStart = MicrosecondCount();
        return static_cast<uint32_t>(played[character] / kMicrosecondsPerMinute);
    }

    void EndStay()
    {
        if (staying != 0)
            played[staying] += MicrosecondCount() - stayStart;
        staying = 0;
    }

    /// Microseconds in the world by character id, the stay under way left out.
    std::map<uint32_t, uint64_t> played;
    uint32_t staying = 0;
    uint64_t stayStart = 0;
};
} // namespace standin
