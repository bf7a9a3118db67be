/*
 * Finds the mineral vein at the own creature's position and lists its name and minerals in paged
 * lines. ShowVeinAtOwnPosition fills m_list, which comes from the base list window, and Refresh
 * then brings the lines up to date. The constructor publishes the window through g_mineralVeinDlg,
 * so GetMineralVeinDlg returns null until a window is built.
 */
#include "client/ui/siege/MineralVeinDlg.h"

#include "client/core/OwnCharacter.h"
#include "client/game/creature/AVCreature.h"
#include "client/gamedata/tables/MineralVeinMap.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/WireTypes.h"
#include "client/ui/guild/GuildArt.h"
#include "client/ui/siege/SiegeWindowSupport.h"

#include <array>

namespace
{
using Control = CMineralVeinDlg::Control;

enum class Text
{
    FirstNote = 2901,
    SecondNote = 2902,
    ThirdNote = 2903,
    FourthNote = 2904,
    Title = 3178,
};

constexpr int kLines = CMineralListDlg::kLines;
constexpr int kLinePitch = CMineralListDlg::kLinePitch;
constexpr int kFirstBoxTop = 86;
constexpr int kNameTop = 50;
constexpr int kNameMargin = 15;

// Nine fixed entries come first, then a name and a count label for each line, so another fixed
// label needs the 9 in the array size raised. The line ids are FirstName + line and FirstCount +
// line; starting at 20 and 30, they stay apart only while kLines is at most 10.
constexpr auto kControls = [] {
    std::array<ControlLayout, 9 + 2 * kLines> lines{};
    size_t n = 0;
    lines[n++] = Label({9, 18}, Text::Title, Control::Title);
    lines[n++] = Label({kNameMargin, kNameTop}, ControlLayout::kNoText, Control::VeinName);
    lines[n++] = GuildArrow(Control::PreviousPage, {86, 339}, false);
    lines[n++] = GuildArrow(Control::NextPage, {157, 339}, true);
    lines[n++] = Label({100, 337}, ControlLayout::kNoText, Control::Page);
    lines[n++] = Label({15, 360}, Text::FirstNote);
    lines[n++] = Label({15, 376}, Text::SecondNote);
    lines[n++] = Label({15, 392}, Text::ThirdNote);
    lines[n++] = Label({15, 408}, Text::FourthNote);
    for (int line = 0; line < kLines; ++line)
    {
        const int y = kFirstBoxTop + kLinePitch * line + 8;
        lines[n++] = Label({52, y}, ControlLayout::kNoText, static_cast<int>(Control::FirstName) + line);
        lines[n++] = Label({200, y}, ControlLayout::kNoText, static_cast<int>(Control::FirstCount) + line);
    }
    return lines;
}();

constexpr auto kMarks = CMineralListDlg::BoxMarks(kFirstBoxTop);

CMineralVeinDlg* g_mineralVeinDlg = nullptr;
} // namespace

CMineralVeinDlg* GetMineralVeinDlg()
{
    return g_mineralVeinDlg;
}

CMineralVeinDlg::CMineralVeinDlg() : CMineralListDlg(kFirstBoxTop, LineIdsOf<Control>())
{
    SetUpFrame({.size = {kWidth, 437}, .frameType = 5, .centred = true}, kMarks);
    BuildControls(kControls);
    BindLines();
    Refresh();
    g_mineralVeinDlg = this;
    Show(false);
}

CMineralVeinDlg::~CMineralVeinDlg()
{
    if (g_mineralVeinDlg == this)
        g_mineralVeinDlg = nullptr;
}

int CMineralVeinDlg::NameX(int pixelWidth)
{
    // A name 100 pixels wide starts at 128 - 50 = 78. One of 240 pixels would start at 8, so it is
    // held at the margin of 15.
    const int centred = kWidth / 2 - pixelWidth / 2;
    return centred > kNameMargin ? centred : kNameMargin;
}

void CMineralVeinDlg::ShowVeinAtOwnPosition()
{
    TAVCreature* own = FindOwnCreature();
    if (!own)
        return;
    // Clearing before the look-up keeps the previous vein's minerals from staying listed when
    // there is no vein here.
    m_list.Clear();
    CGUILabel& name = Get<CGUILabel>(Control::VeinName);
    name.SetText("");
    const CVector3 at = own->GetPosition();
    if (const MineralVein* vein =
            CMineralVeinMap::GetInstance().GetVeinAt(at.x * kWorldToMetres, at.z * kWorldToMetres))
    {
        name.SetText(vein->name);
        name.SetX(NameX(TextPixelWidth(vein->name)));
        // Minerals with a count of 0 take no line. The pages are set after the last append,
        // because they depend on the list's size.
        for (const MineralRecord& mineral : vein->minerals)
            if (mineral.count != 0)
                m_list.Append(mineral.prototypeId, mineral.count);
        m_list.SetPagesForSize();
    }
    Refresh();
    Show(true);
}

void CMineralVeinDlg::OnShow(CGUIObject* sender)
{
    CMineralListDlg::OnShow(sender);
    Refresh();
}
