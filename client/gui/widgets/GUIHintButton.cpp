/*
 * Plays a series of sheet pictures for each draw state, driven by drawing alone. AddFrame and
 * SetFrameRange prepare a state, then DrawState picks a frame, stores it as the base's state image
 * and lets the base draw it. A draw advances by at most one frame, so a pause is not caught up. A
 * state without a usable frame gets a skin sprite.
 */
#include "client/gui/widgets/GUIHintButton.h"

#include "client/gui/sprite/GUISprite.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/widgets/GUIButton.h"
#include "common/base/Clock.h"

bool CGUIHintButton::AddFrame(int sheet, const SheetRect& rect, int state)
{
    if (state < 0 || state >= kStateCount)
        return false;
    StateFrames& frames = m_states[static_cast<size_t>(state)];
    if (frames.count >= kMaxFrames)
        return false;
    // The size follows the newest frame. The range is not widened here, so SetFrameRange has to
    // take in the new frame before DrawState can step to it.
    SetSize(rect.Width(), rect.Height());
    frames.frames[static_cast<size_t>(frames.count++)] = CutSheetSprite(sheet, rect);
    return true;
}

void CGUIHintButton::SetFrameRange(int firstFrame, int lastFrame, int state)
{
    if (state < 0 || state >= kStateCount)
        return;
    StateFrames& frames = m_states[static_cast<size_t>(state)];
    frames.first = firstFrame;
    frames.last = lastFrame;
    frames.current = firstFrame;
}

int CGUIHintButton::GetCurrentFrame(int state) const
{
    return state >= 0 && state < kStateCount ? m_states[static_cast<size_t>(state)].current : 0;
}

void CGUIHintButton::DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState drawState)
{
    const int state = static_cast<int>(drawState);
    const uint32_t now = TickCount();
    // Unsigned subtraction holds when the tick counter wraps: 0xFFFFFFF0 to 0x10 gives 32. An
    // interval of 100 is over at 101.
    const bool due = !HasStateImage(state) || state != m_lastState || now - m_lastFrameTime > m_interval;
    if (due && state < kStateCount)
    {
        StateFrames& frames = m_states[static_cast<size_t>(state)];
        // A new state shows its frame 0; the first draw counts as one.
        int index = 0;
        if (state != m_lastState)
        {
            if (m_lastState != kNotDrawn)
                m_states[static_cast<size_t>(m_lastState)].current = frames.first;
        }
        else
        {
            // In a range of 0 to 2, frame 0 is followed by 1, 2 and 0 again; the default range
            // stays on frame 0.
            if (++frames.current > frames.last)
                frames.current = frames.first;
            index = frames.current;
        }

        CGUISprite* frame = index >= 0 && index < frames.count ? frames.frames[static_cast<size_t>(index)] : nullptr;
        if (!frame)
        {
            frame = GetSpriteRegistry().CreateSkinSprite(GetWidth(), GetHeight(), static_cast<SkinType>(state));
            if (frame && !frame->IsEmpty())
                SetSize(frame->GetWidth(), frame->GetHeight());
        }
        SetStateImage(state, frame);
        m_lastFrameTime = now;
        m_lastState = state;
    }
    CGUIButtonBase::DrawState(sender, RectAt(rect.left, rect.top), drawState);
}
