/*
 * Shows a quest's offer and, when it is accepted, checks on the client what can be checked before
 * sending the request to the server. SetQuest stores the NPC and quest identifiers and fills the
 * texts; Accept later finds the quest again by its identifier and lets its start kind choose the
 * packet. For a quest started by an item, the position given to SetItemPosition must be set before
 * Accept runs, since SetQuest does not touch it. Hiding the window empties the lists but keeps the
 * identifiers.
 */
#include "client/ui/quest/QuestOfferDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/list/GUIListBox.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/QuestPackets.h"
#include "client/ui/quest/QuestText.h"
#include "common/base/Text.h"

namespace
{
using Control = CQuestOfferDlg::Control;

CQuestOfferDlg* g_questOfferDlg = nullptr;

constexpr int kTooManyQuestsText = 2712;

constexpr WindowLayout kLayout = {.size = {256, 419}, .frameType = 1, .centred = true};
constexpr BodyMark kMarks[] = {
    Box({2, 0}, {251, 22}, BodyMark::kBoxInside, BodyMark::kBoxInside),
    Line({2, 20}, {251, 1}, 0xFFB99E6B),
    Box({7, 68}, {242, 197}, 0xFFB99E6B),
    Box({7, 289}, {242, 67}, 0xFFB99E6B),
    Box({68, 24}, {148, 19}),
    Box({68, 46}, {72, 19}),
};

const ControlLayout kControls[] = {
    Label({9, 18}, 1951),
    Label({6, 43}, 1952),
    Label({70, 43}, ControlLayout::kNoText, Control::TitleValue),
    Label({6, 65}, 1953),
    Label({70, 65}, ControlLayout::kNoText, Control::LevelValue),
    ListBox(Control::OfferList, {8, 87}, {237, 189}),
    Label({11, 289}, 1954),
    ListBox(Control::RewardList, {8, 308}, {237, 60}),
    Button(Control::Accept, {89, 378}, 5, 1955),
    Button(Control::Close, {171, 378}, 5, 1956),
};

} // namespace

CQuestOfferDlg::CQuestOfferDlg()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Show(false);
    g_questOfferDlg = this;
}

CQuestOfferDlg::~CQuestOfferDlg()
{
    // Only the registered window clears the pointer, so a newer one stays reachable.
    if (g_questOfferDlg == this)
        g_questOfferDlg = nullptr;
}

CQuestOfferDlg* GetQuestOfferDlg()
{
    return g_questOfferDlg;
}

void CQuestOfferDlg::SetQuest(uint32_t npc, uint16_t quest, std::string_view title, std::string_view level,
                              std::string_view offer, std::string_view reward)
{
    m_npc = npc;
    m_quest = quest;
    // AddTextRows appends, so the lists must be emptied first when one offer follows another
    // without a hide between them.
    ClearLists();
    Get<CGUILabel>(Control::TitleValue).SetText(CutText(title, questui::kLineSize));
    Get<CGUILabel>(Control::LevelValue).SetText(CutText(level, questui::kLineSize));
    questui::AddTextRows(Get<CGUIListBox>(Control::OfferList), offer);
    questui::AddTextRows(Get<CGUIListBox>(Control::RewardList), reward);
}

void CQuestOfferDlg::ClearLists()
{
    Get<CGUIListBox>(Control::OfferList).ClearRows();
    Get<CGUIListBox>(Control::RewardList).ClearRows();
}

void CQuestOfferDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    ClearLists();
}

void CQuestOfferDlg::OnControl(const ControlEvent& event)
{
    // Other kinds of event from the buttons are ignored, so one press cannot accept twice through
    // a second kind of event.
    if (event.kind != ControlEventKind::Click)
        return;
    if (event.Is(Control::Close))
        Show(false);
    else if (event.Is(Control::Accept))
        Accept();
}

void CQuestOfferDlg::Accept()
{
    CGameData* game = FindGameData();
    if (!game)
        return;
    CCharStatus& status = game->status;
    // With 14 quests running the offer goes on; with 15 it ends here with a message and nothing is
    // sent.
    if (status.GetRunningQuests().size() >= kMaxRunningQuests)
    {
        Show(false);
        CMessageBox::Create().Show(TableText(kTooManyQuestsText), MessageBoxStyle::kCloseOk);
        return;
    }
    const CQuestData* quest = CQuestMgr::GetInstance().FindQuest(m_quest);
    // An identifier without a quest ends the attempt quietly and leaves the window open.
    if (!quest)
        return;
    // The room for the quest's items is checked before the packet goes out, so a full inventory is
    // reported without asking the server.
    if (!status.CanReceiveQuestItems(quest))
    {
        Show(false);
        CMessageBox::Create().Show(TableText(questui::kNoRoomForItemsText), MessageBoxStyle::kCloseOk);
        return;
    }
    const CreatureId own = GetNetworkData().ownCharacterId;
    // An item quest is started by using the item: the packet names the own character twice and the
    // item's place, not the quest. An NPC quest sends the NPC and the quest identifier. Any other
    // start kind sends nothing and leaves the window open.
    switch (quest->GetStartKind())
    {
    case QuestStartKind::Item:
        SendCharUseItem(GameLink(), own, own, m_itemPosition);
        Show(false);
        return;
    case QuestStartKind::Npc:
        SendCharStartQuest(GameLink(), own, m_npc, m_quest);
        Show(false);
        return;
    default:
        return;
    }
}
