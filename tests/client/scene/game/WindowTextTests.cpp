// Every window of the world, as the in-game scene builds it on each screen that the options offer, with the sample's
// texts: no text that it shows from the start crosses the edge of its window or panel, outgrows the box that it is
// aligned in, runs over the edge of the control that it lies on, touches the edge of its button or tab, is cut by its
// cell or runs out of its tooltip.

#include "client/core/GameData.h"
#include "client/gui/core/GUIComboBase.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/core/GUIPanel.h"
#include "client/gui/core/GUITabButton.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/text/FontManager.h"
#include "client/gui/tooltip/GUITooltipBox.h"
#include "client/gui/widgets/GUIButtonBase.h"
#include "client/gui/widgets/GUICheckBox.h"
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
/// A caption centred on a button or a tab keeps this much of the face free on each side, where the face's border is.
constexpr int kFaceEdge = 3;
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
            CheckLabel(*label, width, height, where);
        if (const auto* button = dynamic_cast<const CGUIButtonBase*>(&object); button && !button->GetCaption().empty())
            CheckFace(button->GetCaption(), button->GetWidth(), "a button", where);
        if (const auto* tab = dynamic_cast<const CGUITabButton*>(&object); tab && !tab->GetCaption().empty())
            CheckFace(tab->GetCaption(), tab->GetWidth(), "a tab", where);
        else if (const auto* box = dynamic_cast<const CGUICheckBox*>(&object); box && !box->GetCaption().empty())
        {
            // Beside its box, the caption must stay in the box's parent.
            const int right = box->GetX() + box->GetCaptionOffset().x + GetTextWidth(box->GetCaption());
            if (right > width)
                Note(where, box->GetCaption(),
                     Format("runs to x %d beside a check box in a box %d wide", right, width));
        }
        if (const CGUITooltipBox* tooltip = object.GetTooltip(); tooltip && tooltip->HasLines())
            CheckTooltip(*tooltip, where);
        if (const auto* combo = dynamic_cast<const CGUIComboBase*>(&object))
            CheckItems(*combo, where);
        if (const auto* list = dynamic_cast<const CGUIListView*>(&object))
            CheckCells(*list, where);
        if (const auto* panel = dynamic_cast<const CGUIPanel*>(&object))
            CheckChildren(panel->GetChildren(), panel->GetWidth(), panel->GetHeight(), where);
    }

    void CheckWindow(const CGUIWindow& window, const std::string& where)
    {
        // The frame's edges belong to the window but not to its texts.
        CheckChildren(window.GetChildren(), window.GetWidth() - kFrameEdge, window.GetHeight() - kFrameEdge, where);
    }

    void CheckChildren(const std::vector<CGUIObject*>& children, int width, int height, const std::string& where)
    {
        m_siblings.push_back(&children);
        for (const CGUIObject* child : children)
            Check(*child, width, height, where);
        m_siblings.pop_back();
    }

    /// A label stays in its parent, in the box that it is aligned in, and on the control that it starts on: a figure
    /// on a gauge or a face must not run over its edge.
    void CheckLabel(const CGUILabelBase& label, int width, int height, const std::string& where)
    {
        const std::string& text = label.GetText();
        const GUIRect drawn = {label.GetX(), label.GetY(), label.GetX() + GetTextWidth(text),
                               label.GetY() + GetTextHeight(text)};
        if (drawn.right > width || drawn.bottom > height || drawn.left < 0 || drawn.top < 0)
            Note(where, text, Format("runs to (%d, %d) in a box of %d x %d", drawn.right, drawn.bottom, width, height));
        // A text aligned left may run on past its box's right edge, which the layouts do not always give.
        if (label.GetAlign() == GUIAlign::Centre || label.GetAlign() == GUIAlign::Right)
        {
            const GUIRect& box = label.GetMargins();
            if (drawn.right - drawn.left > box.right - box.left)
                Note(where, text,
                     Format("is %d wide in its box of %d at x %d", drawn.right - drawn.left, box.right - box.left,
                            box.left));
        }
        for (const CGUIObject* under : *m_siblings.back())
        {
            if (under == &label || dynamic_cast<const CGUILabelBase*>(under) || dynamic_cast<const CGUIPanel*>(under))
                continue;
            const GUIRect area = under->GetRect();
            const bool startsOn =
                drawn.left >= area.left && drawn.left < area.right && drawn.top >= area.top && drawn.top < area.bottom;
            if (startsOn && (drawn.right > area.right || drawn.bottom > area.bottom))
                Note(where, text,
                     Format("runs to (%d, %d) over a control that ends at (%d, %d)", drawn.right, drawn.bottom,
                            area.right, area.bottom));
        }
    }

    void CheckFace(const std::string& caption, int faceWidth, const char* face, const std::string& where)
    {
        if (const int textWidth = GetTextWidth(caption); textWidth + 2 * kFaceEdge > faceWidth)
            Note(where, caption, Format("is %d wide on %s of %d", textWidth, face, faceWidth));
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
    /// The children of each window and panel on the way down to the object checked.
    std::vector<const std::vector<CGUIObject*>*> m_siblings;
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
    // The windows of the scene's slots, and those that they own: the guild's rights window among them.
    for (CGUIForm* form : CGUIManager::GetInstance()->GetForms())
    {
        auto* window = dynamic_cast<CGUIWindow*>(form);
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
