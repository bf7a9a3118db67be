#pragma once

#include "client/gui/window/GUIDialog.h"

#include <array>

/// The full-screen choice of a nation for an account without characters: two large picture buttons, one per nation,
/// and a confirm button that creates the game process for that race and moves on to the character select.
class CNationChoiceDlg : public CGUIDialog
{
public:
    enum class Control
    {
        FirstNation = 0,
        SecondNation = 1,
        Confirm = 2,
    };

    static constexpr int kNoChoice = -1;

    CNationChoiceDlg();
    ~CNationChoiceDlg() override;

    static CNationChoiceDlg* GetInstance();

    /// -1 until a nation is clicked; then 0 or 1, also after confirming.
    int32_t GetChoice() const { return m_choice; }
    void Choose(int32_t choice);
    /// Nothing until a nation is chosen.
    void Confirm();

    void Update(bool& /*handled*/, bool& /*over*/) override {}
    /// The pictures are composed and uploaded as the dialog is first shown: an account that has its nation never sees
    /// them.
    void Show(bool visible) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void MakePictures();

    CGUISprite* m_background = nullptr;
    std::vector<CGUISprite*> m_pictures;
    int32_t m_choice = kNoChoice;
    bool m_choosing = false;
};
