#pragma once

#include "client/gui/window/GUIDialog.h"

/// The account's nation at the top right of the character select: its emblem and its name, or nothing for an
/// account without a nation. It takes no mouse input.
class CNationBadgeDlg : public CGUIDialog
{
public:
    enum class Control
    {
        FirstEmblem = 0, ///< One per nation, 1 to 3.
        Caption = 10,
        Name = 11,
    };

    CNationBadgeDlg();
    ~CNationBadgeDlg() override;

    static CNationBadgeDlg* GetInstance();

    /// Nations 1 to 3 show their emblem and name; any other value shows none and counts as 0.
    void SetNation(int32_t nation);
    int32_t GetNation() const { return m_nation; }

    void Update(bool& /*handled*/, bool& /*over*/) override {}

private:
    CGUISprite* m_background = nullptr;
    CGUISprite* m_blank = nullptr; ///< The body while no nation is shown.
    int32_t m_nation = 0;
};
