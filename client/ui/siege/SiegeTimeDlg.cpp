/*
 * Shows the schedule or the time left of two wars and sends the player's request to join either.
 * The state setters write the schedule once, while Update rewrites the time left in each frame of
 * a running war. A click passes the checks in OnButton and opens a yes/no box that writes its
 * answer into a member; Update later picks that answer up. The first join then goes out at once,
 * the second after a random delay, both through SendJoin and SiegeLink.
 */
#include "client/ui/siege/SiegeTimeDlg.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/OwnCharacter.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/ServerProfile.h"
#include "client/gamedata/war/WarState.h"
#include "client/gamedata/zone/ZoneTable.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIButton.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/protocol/WarPackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/SiegeLink.h"
#include "client/ui/siege/SiegeTexts.h"
#include "common/base/Clock.h"
#include "common/base/Format.h"
#include "common/base/RandomRange.h"

#include <algorithm>

namespace
{
using Control = CSiegeTimeDlg::Control;

CSiegeTimeDlg* g_siegeTimeDlg = nullptr;

enum Text
{
    Title = 3819,
    FirstHeading = 3820,
    SecondHeading = 3821,
    Schedule = 3584,
    Remaining = 3585,
    Join = 3586,
    SecondClosedHeading = 3863,
    SecondClosedTime = 3864,
    NotInWar = 3885,
    NoGuild = 3886,
    AlreadyJoined = 3887,
    AskJoinInCastleZone = 3888,
    AskJoin = 3889,
    SecondNotHere = 3582,
    SecondNotNow = 3583,
    SecondTooLow = 4413,
};

constexpr uint8_t kJoinState = 2;
/// The wire's war kinds of the two joins.
constexpr uint8_t kFirstKind = 1;
constexpr uint8_t kSecondKind = 2;
// Positions in the list of CWarState, counted from 0. They are not the wire's war kinds, which
// start at 1, so the two sets must not be mixed.
constexpr size_t kFirstWar = 0;
constexpr size_t kSecondWar = 1;
constexpr int32_t kBattleZones[] = {16, 17, 18};
constexpr uint32_t kJoinDelayChoices = 5;
// The lowest state in which the first war shows its time left; up to state 2 the label holds the
// schedule.
constexpr uint32_t kSecondsFirstRemaining = 3;

constexpr WindowLayout kLayout = {.size = {256, 180}, .frameType = 1};
constexpr BodyMark kMarks[] = {
    Box({12, 63}, {148, 18}),
    Box({12, 115}, {148, 18}),
};

const ControlLayout kControls[] = {
    Label({12, 18}, Text::Title),
    Label({12, 56}, Text::FirstHeading, Control::FirstHeading),
    Label(GUIRect{12, 81, 160, 95}, GUIAlign::Centre, ControlLayout::kNoText, Control::FirstTime),
    Button(Control::FirstJoin, {174, 72}, 3, Text::Join),
    Label({12, 108}, Text::SecondHeading, Control::SecondHeading),
    Label(GUIRect{12, 133, 160, 147}, GUIAlign::Centre, ControlLayout::kNoText, Control::SecondTime),
    Button(Control::SecondJoin, {174, 124}, 3, Text::Join),
};

void ChatLine(int text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(text), GetNetworkData().ownCharacterId, ChatType::kNotice);
}

/// The player's participation byte for a war kind of the wire, as reply 209 stores it.
uint8_t Participation(const TAVCreature& own, uint8_t kind)
{
    // Kind 1 reads secondWar and any other kind reads firstWar, so callers must pass a wire kind
    // here, not a list position.
    return kind == kFirstKind ? own.marks.secondWar : own.marks.firstWar;
}

bool SecondWarOpen()
{
    const CNetworkData* network = FindNetworkData();
    return network && GetServerProfile().Has(ServerFeature::BattleGrounds);
}

const WarSchedule& War(size_t kind)
{
    return CWarState::GetInstance().GetWars()[kind];
}
} // namespace

CSiegeTimeDlg* GetSiegeTimeDlg()
{
    return g_siegeTimeDlg;
}

CSiegeTimeDlg::CSiegeTimeDlg(int x, int y)
{
    SetPosition(x, y);
    InitCtrl();
    g_siegeTimeDlg = this;
}

CSiegeTimeDlg::~CSiegeTimeDlg()
{
    if (g_siegeTimeDlg == this)
        g_siegeTimeDlg = nullptr;
}

void CSiegeTimeDlg::InitCtrl()
{
    SetUpFrame(kLayout, kMarks);
    BuildControls(kControls);
    Get<CGUILabel>(Control::FirstTime).SetText("00:00");
    Get<CGUILabel>(Control::SecondTime).SetText("00:00");
}

std::string CSiegeTimeDlg::FormatRemaining(uint32_t milliseconds)
{
    const uint32_t seconds = milliseconds / 1000;
    uint32_t hours = seconds / 3600;
    // Whole seconds left over count as one more minute: 61500 ms is 61 seconds and shows 2
    // minutes. That can yield 60, which is carried into the hours: 3541 seconds is 59 minutes and
    // 1 second, and becomes 1 hour 0 minutes. A part of a second is dropped, so 999 ms shows 0 and
    // 0.
    uint32_t minutes = seconds / 60 % 60 + (seconds % 60 != 0 ? 1 : 0);
    if (minutes == 60)
    {
        minutes = 0;
        ++hours;
    }
    return FormatTableText(Text::Remaining, static_cast<int>(hours), static_cast<int>(minutes));
}

std::string CSiegeTimeDlg::FormatSchedule(uint32_t schedule)
{
    // For example, 0x1E140305 fills the text with 5, 3, 20 and 30, in that order.
    return FormatTableText(Text::Schedule, static_cast<int>(schedule & 0xFF), static_cast<int>(schedule >> 8 & 0xFF),
                           static_cast<int>(schedule >> 16 & 0xFF), static_cast<int>(schedule >> 24));
}

void CSiegeTimeDlg::SetFirstWarState(uint8_t state)
{
    m_firstState = state;
    // The schedule is read from the war list at this call and not refreshed by Update, so the list
    // must already hold the new data when the state is set.
    if (state <= 2)
        Get<CGUILabel>(Control::FirstTime).SetText(FormatSchedule(War(kFirstWar).id));
}

void CSiegeTimeDlg::SetSecondWarState(uint8_t state)
{
    m_secondState = state;
    // The second war changes over at state 5 instead of 3: below it the schedule stands here, from
    // it on Update writes the time left. While the war is closed, Update puts a fixed text in this
    // label.
    if (SecondWarOpen() && state < 5)
        Get<CGUILabel>(Control::SecondTime).SetText(FormatSchedule(War(kSecondWar).id));
}

void CSiegeTimeDlg::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (CGameScene* scene = GetGameScene())
        scene->OpenClearOfMiniMap(*this);
}

void CSiegeTimeDlg::OnHide(CGUIObject* sender)
{
    CGUIDialog::OnHide(sender);
    if (CGameScene* scene = GetGameScene())
        scene->SetOpenWindowFlag(GameSceneLayout::kSiegeTimeVisible, false);
}

void CSiegeTimeDlg::Update(bool& handled, bool& over)
{
    // Nothing below runs while the window is hidden, so an accepted answer or a delayed join waits
    // until it is shown again.
    if (!IsVisible())
        return;
    CGUIDialog::Update(handled, over);

    if (m_firstState >= kSecondsFirstRemaining)
        Get<CGUILabel>(Control::FirstTime).SetText(FormatRemaining(War(kFirstWar).value));
    auto& secondJoin = Get<CGUIButton>(Control::SecondJoin);
    if (!SecondWarOpen())
    {
        Get<CGUILabel>(Control::SecondHeading).SetText(TableText(Text::SecondClosedHeading));
        Get<CGUILabel>(Control::SecondTime).SetText(TableText(Text::SecondClosedTime));
        secondJoin.Show(false);
        secondJoin.Enable(false);
    }
    else if (m_secondState >= 5)
        Get<CGUILabel>(Control::SecondTime).SetText(FormatRemaining(War(kSecondWar).value));

    auto& firstJoin = Get<CGUIButton>(Control::FirstJoin);
    if (const TAVCreature* own = FindOwnCreature())
    {
        // A join button is usable only while the participation byte of its war is 0. This is read
        // again in each frame, so a button greys once the byte changes.
        firstJoin.Enable(Participation(*own, kFirstKind) == 0);
        secondJoin.Enable(Participation(*own, kSecondKind) == 0);
    }
    else
    {
        firstJoin.Enable(false);
        secondJoin.Enable(false);
    }

    // A delay of 0 means that no join is waiting, so the delay is cleared after sending to keep
    // the request from going out again in the next frame.
    if (m_delay != 0 && TickCount() - m_delayStart >= m_delay)
    {
        SendJoin(m_delayedKind);
        m_delay = 0;
        m_delayStart = 0;
    }
    if (IsAcceptedAnswer(m_secondAnswer))
    {
        m_delayedKind = kSecondKind;
        // Adding one keeps a draw of 0 from giving a delay of 0, which would count as no waiting
        // join. A draw of 0 waits 1000 ms, a draw of 3 waits 4000 ms.
        m_delay = (RandomRange(kJoinDelayChoices) + 1) * 1000;
        m_delayStart = TickCount();
        CMessageBox& box = CMessageBox::Create();
        box.Show(TableText(siegeui::kAnswerSoonText), MessageBoxStyle::kNotice);
        // The notice closes itself when the request goes out.
        box.SetTimeout(static_cast<int>(m_delay));
        // The answer is reset once it is used; otherwise each later frame would start the delay
        // anew and open another notice.
        m_secondAnswer = 0;
    }
    if (IsAcceptedAnswer(m_firstAnswer))
    {
        SendJoin(kFirstKind);
        m_firstAnswer = 0;
    }
}

void CSiegeTimeDlg::SendJoin(uint8_t kind)
{
    SendCharCastleNotice(SiegeLink(), GetNetworkData().ownCharacterId, kJoinState, static_cast<WarFlagKind>(kind));
}

void CSiegeTimeDlg::OnControl(const ControlEvent& event)
{
    if (event.kind == ControlEventKind::Click && (event.Is(Control::FirstJoin) || event.Is(Control::SecondJoin)))
        OnButton(static_cast<Control>(event.id));
}

void CSiegeTimeDlg::OnButton(Control button)
{
    const TAVCreature* own = FindOwnCreature();
    const CNetworkData* network = FindNetworkData();
    // Both joins need the own creature, the network data and the creature's character data; if one
    // is absent the click does nothing.
    if (!own || !network || !GetCreatureMgr().GetCharDataMgr().GetCharData(own->GetId()))
        return;
    const CGameData& game = GetGameData();
    const int32_t zone = network->zone.zone;

    if (button == Control::FirstJoin)
    {
        if (!CWarState::IsWarStateOn(m_firstState))
            return ChatLine(Text::NotInWar);
        if (Participation(*own, kFirstKind) != 0)
            return ChatLine(Text::AlreadyJoined);
        if (game.status.character.profile.guildId == 0)
            return ChatLine(Text::NoGuild);
        // An old answer is cleared before the box opens, so that Update cannot take it for the
        // reply to this question. The box reports through the pointer set below.
        m_firstAnswer = 0;
        CMessageBox& box = CMessageBox::Create();
        box.Show(TableText(zone == kWarZone ? Text::AskJoinInCastleZone : Text::AskJoin), MessageBoxStyle::kYesNo);
        box.answer = &m_firstAnswer;
        return;
    }

    // The second join is open in states 3 to 6 only. It is also refused in the zones of
    // kBattleZones, and below level 40 with a message box instead of a chat line.
    if (m_secondState < 3 || m_secondState > 6)
        return ChatLine(Text::SecondNotNow);
    if (std::ranges::find(kBattleZones, zone) != std::end(kBattleZones))
        return ChatLine(Text::SecondNotHere);
    if (game.status.character.profile.level < kSecondJoinLevel)
        return CMessageBox::Create().Show(TableText(Text::SecondTooLow), MessageBoxStyle::kNotice);
    m_secondAnswer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(TableText(siegeui::kSiegeZoneQuestionText), MessageBoxStyle::kYesNo);
    box.answer = &m_secondAnswer;
}
