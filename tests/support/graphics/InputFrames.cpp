/*
 * Builds one input sample from a cursor position and a list of keys and feeds it to the shared
 * input state.
 */
#include "tests/support/graphics/InputFrames.h"

#include "client/engine/graphics/input/InputState.h"

namespace test
{
void UpdateInput(POINT at, std::span<const int> keys)
{
    InputSample sample;
    sample.clientCursor = sample.screenCursor = at;
    for (const int key : keys)
        sample.keys.set(static_cast<size_t>(key));
    CInputState::GetInstance().Update(sample);
}
} // namespace test
