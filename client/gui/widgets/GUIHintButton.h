#pragma once

#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/widgets/GUIButtonBase.h"

#include <array>
#include <cstdint>

/// A button that plays up to 30 frames for each draw state, and starts again at frame 0 when the state changes.
class CGUIHintButton : public CGUIButtonBase
{
public:
    static constexpr int kMaxFrames = 30;

    explicit CGUIHintButton(CGUIForm* parentForm) : CGUIButtonBase(parentForm) {}

    /// False, with nothing changed, when the state has all its frames. The button takes the rectangle's size.
    bool AddFrame(int sheet, const SheetRect& rect, int state);
    void SetFrameRange(int firstFrame, int lastFrame, int state);
    void SetFrameInterval(uint32_t milliseconds) { m_interval = milliseconds; }
    int GetCurrentFrame(int state) const;

    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    struct StateFrames
    {
        std::array<CGUISprite*, kMaxFrames> frames{};
        int count = 0;
        int first = 0;
        int last = 0;
        int current = 0;
    };

    std::array<StateFrames, kStateCount> m_states;
    uint32_t m_interval = 0;
    static constexpr int kNotDrawn = -1;

    uint32_t m_lastFrameTime = 0;
    int m_lastState = kNotDrawn;
};
