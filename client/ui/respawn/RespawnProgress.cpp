/*
 * Counts a respawn wait in ticks and turns the count into the whole percentage that both waiting
 * windows show.
 */
#include "client/ui/respawn/RespawnProgress.h"

#include "client/gui/widgets/GUILabel.h"
#include "client/gui/widgets/GUIProgressBar.h"
#include "common/base/Format.h"

namespace respawn
{
int ProgressPercentage(float elapsed, float total)
{
    if (total <= 0)
        return 100;
    const float percentage = elapsed / total * 100;
    if (percentage <= 0)
        return 0;
    // The cast drops the fraction, so 999 of 1000 ticks still reads 99, and 100 appears only at
    // the end.
    return percentage >= 100 ? 100 : static_cast<int>(percentage);
}

bool WaitProgress::Advance(float ticks)
{
    // A new count stands at -1 against a total of 0, so it is not reset here.
    if (static_cast<float>(elapsed) >= total && running == 0)
    {
        hold = 0;
        elapsed = 0;
    }
    if (hold != 0 || running != 1)
        return false;
    elapsed = static_cast<int32_t>(static_cast<float>(elapsed) + ticks);
    return true;
}

void WaitProgress::Stop()
{
    elapsed = 0;
    hold = 0;
    running = 0;
}

void ShowPercentage(CGUIProgressBar& bar, CGUILabel& label, int percentage)
{
    bar.SetPos(static_cast<uint32_t>(percentage));
    label.SetText(Format("%d%%", percentage));
}
} // namespace respawn
