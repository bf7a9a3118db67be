#include "client/game/process/SlotTooltipList.h"

#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"

CSlotTooltipList::CSlotTooltipList()
{
    HoveredSlotTooltip() = nullptr;
}

CSlotTooltipList::~CSlotTooltipList()
{
    Clear();
}

void CSlotTooltipList::Clear()
{
    while (!m_tooltips.empty())
        m_tooltips.erase(m_tooltips.begin());
    m_tooltips.shrink_to_fit();
}

void CSlotTooltipList::Draw(IDirect3DDevice8* device)
{
    // A message box asks about what lies behind it; a tooltip of a slot there would cover its text and its buttons.
    if (CTooltip* hovered = HoveredSlotTooltip();
        hovered && hovered->shown != 0 && !CMessageBoxMgr::GetInstance().IsAnyOpen())
        return hovered->Render(device);
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    for (CGUIWindow* window : {scene->GetWindow<CSkillTooltipExDlg>(), scene->GetWindow<CSkillTooltipDlg>()})
        if (window)
            window->Show(false);
}

CSlotTooltipList& GetSlotTooltipList()
{
    static CSlotTooltipList s_list;
    return s_list;
}
