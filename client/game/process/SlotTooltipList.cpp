#include "client/game/process/SlotTooltipList.h"

#include "client/gui/window/GUIWindow.h"
#include "client/scene/game/GameScene.h"

CSlotTooltipList::CSlotTooltipList()
{
    // TODO(O): clear the hovered slot tooltip.
}

void CSlotTooltipList::Draw(IDirect3DDevice8* /*device*/)
{
    // TODO(O): draw the hovered slot tooltip when it is shown, and stop here.
    CGameScene* scene = GetGameScene();
    if (!scene)
        return;
    for (CGUIWindow* window : {scene->GetWindow<CSkillTooltipExDlg>(), scene->GetWindow<CSkillTooltipDlg>()})
        if (window)
            window->Show(false);
}
