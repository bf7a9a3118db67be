// Every window of the world, as the in-game scene builds it on each screen that the options offer, with the sample's
// texts: no text that it shows from the start crosses the edge of its window or panel, outgrows its button, is cut by
// its cell or runs out of its tooltip.

#include "client/core/GameData.h"
#include "client/gui/core/GUIComboBase.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIButtonBase.h"
#include "client/gui/widgets/GUILabelBase.h"
#include "client/gui/widgets/GUITextItem.h"
#include "client/scene/game/GameScene.h"
#include "client/scene/SceneMgr.h"
#include "client/ui/siege/CampMaterialDlg.h"
#include "client/ui/siege/CampRepairDlg.h"
#include "client/ui/siege/CampRightDlg.h"
#include "common/base/Format.h"
#include "tests/client/ui/support/HudTest.h"

#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
constexpr int kFrameEdge = 3;
/// A tooltip's lines start this far into its box, which is this much wider than the box's own width.
constexpr int kTooltipInset = 5;
constexpr int kTooltipBorder = 6;

class WindowTexts : public test::HudTest, public testing::WithParamInterface<GUISize>
{
protected:
    WindowTexts() : HudTest(GetParam().width, GetParam().height) {}

    /// Each text of the object, and of the children of a panel, that does not fit; `width` and `height` are those of
    /// the window or panel that holds it.
    void Check(const CGUIObject& object, int width, int height, const std::string& where)
    {
        if (const auto* label = dynamic_cast<const CGUILabelBase*>(&object); label && !label->GetText().empty())
        {
            const std::string& text = label->GetText();
            const int right = label->GetX() + GetTextWidth(text);
            const int bottom = label->GetY() + GetTextHeight(text);
            if (right > width || bottom > height || label->GetX() < 0 || label->GetY() < 0)
                Note(where, text, Format("runs to (%d, %d) in a box of %d x %d", right, bottom, width, height));
        }
        if (const auto* button = dynamic_cast<const CGUIButtonBase*>(&object); button && !button->GetCaption().empty())
        {
            const int textWidth = GetTextWidth(button->GetCaption());
            if (textWidth > button->GetWidth())
                Note(where, button->GetCaption(),
                     Format("is %d wide on a button of %d", textWidth, button->GetWidth()));
        }
        if (const CGUITooltipBox* tooltip = object.GetTooltip(); tooltip && tooltip->HasLines())
            CheckTooltip(*tooltip, where);
        if (const auto* combo = dynamic_cast<const CGUIComboBase*>(&object))
            CheckItems(*combo, where);
        if (const auto* list = dynamic_cast<const CGUIListView*>(&object))
            CheckCells(*list, where);
        if (const auto* panel = dynamic_cast<const CGUIPanel*>(&object))
            for (const CGUIObject* child : panel->GetChildren())
                Check(*child, panel->GetWidth(), panel->GetHeight(), where);
    }

    void CheckWindow(const CGUIWindow& window, const std::string& where)
    {
        // The frame's edges belong to the window but not to its texts.
        for (const CGUIObject* child : window.GetChildren())
            Check(*child, window.GetWidth() - kFrameEdge, window.GetHeight() - kFrameEdge, where);
    }

    /// The box is measured by the table of widths, and its lines are drawn in the font.
    void CheckTooltip(const CGUITooltipBox& tooltip, const std::string& where)
    {
        const int boxWidth = tooltip.GetWidth() + kTooltipBorder;
        if (boxWidth > GetParam().width)
            Note(where, tooltip.GetLines().front(),
                 Format("has a tooltip %d wide on a screen of %d", boxWidth, GetParam().width));
        for (const std::string& line : tooltip.GetLines())
            if (const int textWidth = GetTextWidth(line); kTooltipInset + textWidth > boxWidth)
                Note(where, line, Format("is %d wide in a tooltip of %d", textWidth, boxWidth));
    }

    /// The face shows the chosen item left of the drop button, a pixel off each edge.
    void CheckItems(const CGUIComboBase& combo, const std::string& where)
    {
        const int room = combo.GetWidth() - combo.GetDropButton().GetWidth() - 2;
        for (int index = 0; index < combo.GetItemCount(); ++index)
            if (const auto* item = dynamic_cast<const GUITextItem*>(combo.GetItem(index)))
                if (const int textWidth = GetTextWidth(item->text); textWidth > room)
                    Note(where, item->text, Format("is %d wide in a combo box with room for %d", textWidth, room));
    }

    void CheckCells(const CGUIListView& list, const std::string& where)
    {
        for (int row = 0; row < list.GetRowCount(); ++row)
        {
            const CGUIListRow* cells = list.GetListRow(row);
            for (int column = 0; cells && column < cells->GetCellCount(); ++column)
            {
                const std::string& text = *cells->GetCellText(column);
                const int textWidth = GetTextWidth(text);
                if (!text.empty() && textWidth > cells->GetCellWidth(column))
                    Note(where, text, Format("is %d wide in a cell of %d", textWidth, cells->GetCellWidth(column)));
            }
        }
    }

    void Note(const std::string& where, const std::string& text, const std::string& how)
    {
        m_misfits.push_back(Format("%s: \"%s\" %s", where, text, how));
    }

    CGameData m_data;
    CSceneMgr m_scenes;
    std::vector<std::string> m_misfits;
};

/// Each window as it is built, and again once shown: showing sets the texts that depend on what it shows. The camp
/// windows show a world weapon in texts of their own.
TEST_P(WindowTexts, EveryTextFitsItsBox)
{
    m_scenes.AddScene(std::make_unique<CGameScene>());
    CGameScene* scene = GetGameScene();
    ASSERT_NE(scene, nullptr);
    scene->Create();
    scene->CreateInventoryWindows();
    for (CGUIWindow* window : scene->GetSlotWindows())
    {
        if (!window)
            continue;
        const std::string name = typeid(*window).name();
        CheckWindow(*window, name);
        window->Show(true);
        CheckWindow(*window, name + " shown");
        window->Show(false);
    }
    GetCampRepairDlg()->SetWorldWeaponCaptions(true);
    GetCampMaterialDlg()->SetWorldWeaponCaptions(true);
    GetCampRightDlg()->SetWorldWeaponTitle(true);
    for (CGUIWindow* window :
         std::initializer_list<CGUIWindow*>{GetCampRepairDlg(), GetCampMaterialDlg(), GetCampRightDlg()})
    {
        window->Show(true);
        CheckWindow(*window, Format("%s for a world weapon", typeid(*window).name()));
        window->Show(false);
    }
    for (const std::string& misfit : m_misfits)
        ADD_FAILURE() << misfit;
    scene->Destroy();
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowTexts,
                         testing::Values(GUISize{800, 600}, GUISize{1024, 768}, GUISize{1280, 1024}),
                         [](const testing::TestParamInfo<GUISize>& info) {
                             return Format("%dx%d", info.param.width, info.param.height);
                         });
} // namespace
