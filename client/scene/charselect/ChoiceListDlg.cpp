/*
 * Lists the open channels of a server group and sends the player's pick. `Fill` reads the network
 * data and builds three things in step: a text row, a light for the load, and an entry in
 * `m_rowChannels`, which later turns the selected row back into a channel. `OnOK` relies on the
 * rows as the last `Fill` left them and chooses the game link or the authentication link by the
 * current scene. The constructor builds a hidden window without rows, so `Fill` has to run before
 * there is anything to pick.
 */
#include "client/scene/charselect/ChoiceListDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/game/link/EntryNotice.h"
#include "client/gui/format/ControlSheet.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBoxStyle.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUIImageLabel.h"
#include "client/gui/window/CaptionTexts.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/Scene.h"
#include "client/scene/SceneBoxes.h"
#include "client/scene/SceneMgr.h"
#include "common/base/Format.h"

namespace
{
CChoiceListDlg* g_instance = nullptr;

using Control = CChoiceListDlg::Control;

namespace Text
{
constexpr int kTitle = 2274;
constexpr int kHeader = 2275;
constexpr int kNoRow = 2276;
} // namespace Text

constexpr uint32_t kRowColour = 0xFF00FFFF;

constexpr WindowLayout kLayout = {.size = {256, 195}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Box({2, 20}, {252, 1}, 0xFF946B42, 0xC0000000),
    Box({18, 47}, {195, 89}, 0xFF946B42, 0x80000000),
};

// Lights are numbered from 10, so light 3 is control 13. `Fill` passes a row here, not a channel,
// which keeps each light beside its row when closed channels are skipped.
constexpr int LightId(int channel)
{
    return static_cast<int>(Control::FirstLight) + channel;
}

constexpr ControlLayout kControls[] = {
    Button(Control::Ok, {159, 156}, 4, kOkText),
    ListBox(Control::List, {29, 69}, {119, 77}),
    Label({11, 18}, Text::kTitle),
    Label({14, 45}, Text::kHeader),
    ImageLabel(LightId(0), {158, 68}, {13, 13}).Hidden(),
    ImageLabel(LightId(1), {158, 84}, {13, 13}).Hidden(),
    ImageLabel(LightId(2), {158, 100}, {13, 13}).Hidden(),
    ImageLabel(LightId(3), {158, 116}, {13, 13}).Hidden(),
    ImageLabel(LightId(4), {158, 132}, {13, 13}).Hidden(),
};

struct ServerName
{
    uint8_t kind;
    int text;
};

// Kinds may share a text, as 3, 16, 17 and 18 share 1156, but each kind may stand here once: the
// search stops at the first match.
constexpr ServerName kServerNames[] = {
    {1, 1154}, {2, 1155}, {3, 1156}, {16, 1156}, {17, 1156}, {18, 1156},
    {4, 1157}, {5, 1158}, {8, 1160}, {9, 1166},  {11, 1163}, {12, 2734},
};
} // namespace

CChoiceListDlg::CChoiceListDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    // `Fill` indexes these sprites by `Load`, so the rectangles must run in the order low, middle,
    // high.
    for (size_t i = 0; i < m_lights.size(); ++i)
        m_lights[i] = CutSheetSprite(kChannelLightSheet, kChannelLightRects[i]);
    g_instance = this;
    Show(false);
}

CChoiceListDlg::~CChoiceListDlg()
{
    for (CGUISprite* light : m_lights)
        GetSpriteRegistry().Remove(light);
    // If a newer window has registered itself meanwhile, its pointer must survive this
    // destruction.
    if (g_instance == this)
        g_instance = nullptr;
}

CChoiceListDlg* CChoiceListDlg::GetInstance()
{
    return g_instance;
}

CChoiceListDlg::Load CChoiceListDlg::LoadOf(uint16_t thousandths)
{
    // The cast drops the fraction: 505 becomes 50 and is low, 705 becomes 70 and is middle, 715
    // becomes 71 and is high.
    const int percent = static_cast<int>(thousandths * 0.001 * 100);
    if (percent <= 50)
        return Load::Low;
    return percent <= 70 ? Load::Middle : Load::High;
}

int CChoiceListDlg::ServerNameText(uint8_t serverKind)
{
    for (const ServerName& name : kServerNames)
    {
        if (name.kind == serverKind)
            return name.text;
    }
    return 0;
}

void CChoiceListDlg::Fill()
{
    // Everything is emptied before the network data is looked up, so without that data the window
    // shows no rows and no lights rather than old ones.
    CGUIListBox& list = Get<CGUIListBox>(Control::List);
    list.Clear();
    list.SetSelectedRow(-1);
    m_rowChannels.clear();
    for (int channel = 0; channel < static_cast<int>(kChannelCount); ++channel)
        Get<CGUIImageLabel>(LightId(channel)).Show(false);
    const CNetworkData* network = FindNetworkData();
    if (!network)
        return;
    // A kind without a name still gets its rows, with the number alone after the space, as in "
    // #1".
    const int nameText = ServerNameText(network->zone.serverKind);
    const std::string name = nameText ? TableText(nameText) : std::string();
    // Only the channels that the server offers are listed, so that a closed one cannot be asked for.
    for (int channel = 0; channel < static_cast<int>(kChannelCount); ++channel)
    {
        const uint16_t load = network->zone.channels[static_cast<size_t>(channel)];
        if (load == 0)
            continue;
        // With a load of 300 on channel 1, 800 on channel 3 and 0 elsewhere, row 0 ends in "#2"
        // with the low light, row 1 ends in "#4" with the high light, and `m_rowChannels` is {1,
        // 3}.
        const int row = static_cast<int>(m_rowChannels.size());
        list.AddRow(Format("%s #%d", name, channel + 1), kRowColour, kRowColour);
        m_rowChannels.push_back(channel);
        CGUIImageLabel& light = Get<CGUIImageLabel>(LightId(row));
        light.SetSprite(m_lights[static_cast<size_t>(LoadOf(load))]);
        light.Show(true);
    }
}

void CChoiceListDlg::OnOK()
{
    const int row = Get<CGUIListBox>(Control::List).GetSelectedRow();
    if (row < 0 || row >= static_cast<int>(m_rowChannels.size()))
    {
        ShowTextBox(Text::kNoRow, MessageBoxStyle::kCloseOk);
        return;
    }
    if (CGameData* game = FindGameData())
        game->phase = GamePhase::ChannelChoice;
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::ServerZone);
    const bool inWorld = HasSceneMgr() && GetSceneMgr().GetCurrentIndex() == CScene::kGame;
    const CNetworkData* network = FindNetworkData();
    const uint8_t serverKind = network ? network->zone.serverKind : 0;
    // The request carries the channel counted from 0, one less than the number in the row's text.
    const auto channel = static_cast<int8_t>(m_rowChannels[static_cast<size_t>(row)]);
    SendCharServerZone(inWorld ? GameLink() : AuthLink(), serverKind, channel);
    if (CGameData* game = FindGameData())
        game->ClearFieldItems();
    // From the character select the chosen channel starts the entry, as a single open channel does at once.
    if (!inWorld)
        ShowEntryNotice();
}

void CChoiceListDlg::OnControl(const ControlEvent& event)
{
    if (event.Is(Control::Ok) && event.kind == ControlEventKind::Click)
        OnOK();
}
