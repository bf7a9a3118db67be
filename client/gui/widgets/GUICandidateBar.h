#pragma once

#include "client/gui/format/Skins.h"
#include "client/gui/ime/GUICandidateBarBase.h"

#include <array>

class CGUISprite;

/// The drawn candidate bar: a track, two page buttons with a picture per draw state (the skins unless set), and the
/// candidates, the selected one in cyan.
class CGUICandidateBar : public CGUICandidateBarBase
{
public:
    static constexpr uint32_t kCandidateColour = 0xFFFFFFFF;
    static constexpr uint32_t kSelectedColour = 0xFF00FFFF;

    // Pictures are borrowed; a state outside 0-3 is ignored.
    virtual void SetPrevImage(int state, CGUISprite* sprite);
    virtual void ClearPrevImage(int state) { SetPrevImage(state, nullptr); }
    virtual void SetNextImage(int state, CGUISprite* sprite);
    virtual void ClearNextImage(int state) { SetNextImage(state, nullptr); }
    virtual void SetTrackImage(CGUISprite* sprite) { m_track = sprite; }
    virtual void ClearTrackImage() { m_track = nullptr; }

    void DrawBackground(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawLeftButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawRightButton(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawCandidate(CGUIObject* sender, int index, const GUIRect& rect, std::string_view text) override;

private:
    using Images = std::array<CGUISprite*, 4>;

    void DrawArrow(Images& images, const SkinType (&skins)[4], const GUIRect& rect, GUIDrawState state);

    CGUISprite* m_track = nullptr;
    Images m_prev{};
    Images m_next{};
};
