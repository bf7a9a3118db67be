#pragma once

// The rename window: the own character's current name, an edit for the new one, the checks of a name, and the
// rename request with the rename item that must be in the inventory. The reply handler hides it on success.

#include "client/gui/window/GUIDialog.h"

#include <optional>
#include <string_view>

class CRenameDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Confirm = 0,
        Close = 1,
        NameEdit = 2,
        CurrentName = 3,
    };

    static constexpr uint16_t kRenameItem = 9200;
    static constexpr int kMaxNameBytes = 15;

    /// A refused name: the text to show, for how long, and whether the edit keeps the name.
    struct Refusal
    {
        int text;
        int milliseconds;
        bool keepsName;
    };

    CRenameDlg();
    ~CRenameDlg() override;

    void OnShow(CGUIObject* sender) override;
    void OnHide(CGUIObject* sender) override;

    /// 4 to 20 bytes without a character of the forbidden table.
    static bool IsValidNameChars(std::string_view name);
    /// The first check of steps 1 to 5 that the name fails; the rename item is not looked at.
    static std::optional<Refusal> CheckName(std::string_view name);
    void CheckAndSend();

protected:
    void OnControl(const ControlEvent& event) override;
};

CRenameDlg* GetRenameDlg();
