/*
 * Turns server packets about play time, warps, rewards, skills, retraining and renaming into
 * changes of the shared game data, the own creature and the windows. A handler reads its packet
 * into a reply, passes it through Keep, gives up with false when the reply failed or the state it
 * needs is absent, and only then writes. Several handlers first release the awaited-reply lock, so
 * a refused request frees it as well. The handlers that bring a new skill block all go through
 * RebuildSkills, after storing any new stats.
 */
#include "client/game/handlers/CharInfoHandlers.h"

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/engine/effect/script/EffectScript.h"
#include "client/engine/world/SceneLayer.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/FightSupport.h"
#include "client/game/handlers/ReplyMessages.h"
#include "client/game/process/ZoneEntry.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/AdminPackets.h"
#include "client/net/protocol/SkillPackets.h"
#include "client/net/protocol/StatusPackets.h"
#include "client/net/protocol/SystemPackets.h"
#include "client/net/protocol/ZonePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/character/CharAttrDlg.h"
#include "client/ui/character/RenameDlg.h"
#include "client/ui/chat/ChatTypes.h"
#include "client/ui/largemap/LargeMapDlg.h"
#include "client/ui/notice/NoticeMgr.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <utility>

namespace
{
enum class Text
{
    PlayTimeLeft = 436,
    PlayTimeChecked = 481,
    ResultRefused = 488,
    WarpRefused = 292,
    Warped = 293,
    NoRetrainLeft = 811,
    AdminRefused = 2771,
    BonusTime = 4801,
};

constexpr int kAdminLine = 13;
constexpr float kNoticeLifetime = 30000.0f;
constexpr int32_t kPlayTimeCountdown = 60000;
constexpr int32_t kMinutesPerDay = 1440;

constexpr const char* kRewardEffect = "b%02d.esf";

// Indexed by the reply's error code less one: error 1 shows 296 and error 6 shows 2949.
// ParseCharChangeName checks the code against the array's size, so adding an entry also widens the
// range of codes that it answers with a box.
constexpr int kRenameErrorTexts[] = {296, 2945, 2946, 2947, 2948, 2949};

// Shared by reward kinds 0 to 5 and 6 to 11, so it has to keep six entries: kind 2 and kind 8 both
// land on index 2 and show 90.
constexpr uint32_t kSmallAmounts[] = {20, 50, 90, 140, 200, 270};
constexpr uint32_t kSkillPointAmounts[] = {50, 100, 200};

void ShowNotice(const std::string& text)
{
    CNoticeMgr::GetInstance().AddNotice(text, NoticeColour::kNormal, kNoticeLifetime, false);
}

void ReleaseAwaitedReply()
{
    if (CNetworkData* network = FindNetworkData())
        network->awaitedReplyLock = 0;
}

TAVCreature* OwnCreature()
{
    return GetCreatureMgr().GetControlledCreature();
}

uint32_t SaturatingAdd(uint32_t value, uint32_t added)
{
    // The room left is compared before adding, because the unsigned sum would wrap to a small
    // number. With 4294967290 and 10 the limit is 4294967285, so the result stays at 4294967295.
    return value > std::numeric_limits<uint32_t>::max() - added ? std::numeric_limits<uint32_t>::max() : value + added;
}

/// The skill lists and the derived status follow a new block of learned skills.
void RebuildSkills(CGameData& game, const LearnedSkillBlock& block)
{
    // The old skills are forgotten while the status still holds the old block. The list is rebuilt
    // once the new block is in place, and the status update comes after that, so that it doesn't
    // work from the previous skills.
    ForgetLearnedSkills(game);
    CCharStatus& status = game.status;
    status.learnedSkills = block;
    status.RebuildSkillList();
    status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
    status.RefreshToggleAbilities();
}

/// One of the item is used up; the last one leaves its container.
void ConsumeOne(CCharStatus& status, CSlotItem* item)
{
    // A null item is accepted, so callers can hand over the result of a lookup without checking
    // it.
    if (!item)
        return;
    // A count of 0 takes the removal branch too, which keeps the subtraction from running below
    // zero.
    if (item->GetCount() > 1)
        item->SetCount(static_cast<uint8_t>(item->GetCount() - 1));
    else
        status.RemoveItemAtPos(item->GetPos());
}

void EnterReturnZone()
{
    CNetworkData& network = GetNetworkData();
    // The zone being left is saved before the next line overwrites it; in the other order both
    // fields would hold the return zone.
    network.zone.zoneValue = network.zone.zone;
    network.zone.zone = kReturnZone;
    LoadGameScripts(kReturnZone);
    if (CGameScene* scene = GetGameScene())
        if (CLargeMapDlg* map = scene->GetLargeMapDlg())
            map->ReloadZoneMap();
    if (CGameData* game = FindGameData())
        game->phase = GamePhase::EnteringWorld;
}

/// The reward's effect rises from the character's model to its place, for a character in view.
void PlayRewardEffect(CreatureId characterId, uint32_t kind)
{
    TAVCreature* creature = GetCreatureMgr().GetCreature(characterId);
    CGameData* game = FindGameData();
    // A character out of view has no creature here, which is ordinary for a reward given to
    // somebody else, so the effect is skipped silently.
    if (!creature || !game)
        return;
    CY3DGeneralChrModel* model = creature->GetModel();
    if (!model)
        return;
    auto script = std::make_unique<CEffectScript>();
    // File numbers start at 1 while kinds start at 0: kind 0 loads b01.esf and kind 11 loads
    // b12.esf. A script that fails to load is dropped before it reaches the scene.
    if (!script->Load(Format(kRewardEffect, static_cast<int>(kind + 1)), game->GetEffectSwitches().own))
        return;
    const CVector3 from = model->GetPosition();
    const CVector3 to = creature->GetPosition();
    script->SetStartPosition(from.x, from.y, from.z);
    script->SetEndPositions(&to, 1);
    CSceneLayer::AddWorldEffect(std::move(script));
}

// Serves two packets with the same layout. The check (timeout false) only shows a notice and
// stores nothing; the timeout also records the minutes and the billing kind and restarts the
// countdown. A reply for another character still counts as handled.
bool ShowPlayTime(PacketBytes packet, bool timeout)
{
    const Reply<CharBillingTimeoutInfoReply> reply = Keep(ReadCharBillingTimeoutInfo(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    if (!timeout)
    {
        if (reply->characterId == OwnCharacterId())
            ShowNotice(TableText(Text::PlayTimeChecked));
        return true;
    }
    CNetworkData& network = GetNetworkData();
    // With a service type other than 0 the box appears whichever character the reply names, and
    // the stored minutes stay as they were.
    if (network.GetServiceType() != 0)
    {
        CMessageBox::Create().Show("CharBillingTimeoutInfo", MessageBoxStyle::kCloseOk);
        return true;
    }
    if (reply->characterId != OwnCharacterId())
        return true;
    game->account.billingMinutes = reply->minutesLeft;
    network.account.billingKind = static_cast<BillingKind>(reply->billingKind);
    ShowNotice(FormatTableText(Text::PlayTimeLeft, static_cast<int>(reply->minutesLeft)));
    game->countdowns.billing = kPlayTimeCountdown;
    return true;
}
} // namespace

void InitSkillBlock(LearnedSkillBlock& block)
{
    block = {};
}

// Maps a kind to its text and amount by ranges, tested in ascending order, so each test relies on
// the ones before it. Kinds 12 to 17 are computed: 14 gives (14 - 11) * 150 = 450. Kinds 18 to 20
// use the skill point table, and 21 to 26 show the amount from the packet. From 27 on the line is
// empty, with text 0.
EventRewardLine GetEventRewardLine(uint32_t kind, uint32_t packetAmount)
{
    if (kind <= 5)
        return {4451, kSmallAmounts[kind]};
    if (kind <= 11)
        return {4452, kSmallAmounts[kind - 6]};
    if (kind <= 17)
        return {4453, (kind - 11) * 150};
    if (kind <= 20)
        return {4454, kSkillPointAmounts[kind - 18]};
    if (kind <= 24)
        return {4455, packetAmount};
    if (kind <= 26)
        return {4456, packetAmount};
    return {};
}

bool ParseCharBillingTimeoutInfo(CGameEventHandler& /*link*/, PacketBytes packet)
{
    return ShowPlayTime(packet, true);
}

bool ParseCharBillingTimeCheck(CGameEventHandler& /*link*/, PacketBytes packet)
{
    return ShowPlayTime(packet, false);
}

bool ParseCharControlOption(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharControlOptionReply> reply = Keep(ReadCharControlOption(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    game->own.refusals = reply->options;
    return true;
}

bool ParseCharResultNotice(CGameEventHandler& /*link*/, PacketBytes packet)
{
    // Set before the packet is read, so the socket goes idle even when the reply carries an error.
    if (CClientSocket* socket = CClientSocket::GetInstance())
        socket->SetStatus(ClientStatus::Idle);
    const Reply<EmptyReply> reply = Keep(ReadCharResultNotice(packet));
    if (reply.error == 2)
        PrintChatLine(TableText(Text::ResultRefused), ChatType::kInfo);
    return reply.Succeeded();
}

bool ParseCharWarp(CGameEventHandler& /*link*/, PacketBytes packet)
{
    ReleaseAwaitedReply();
    const Reply<CharWarpReply> reply = Keep(ReadCharWarp(packet));
    TAVCreature* own = OwnCreature();
    // The model is checked here once for all kinds, because the place branch moves it directly;
    // without it even a notice isn't printed.
    if (!reply.Succeeded() || !own || !own->GetModel())
        return false;
    switch (reply->kind)
    {
    case WarpKind::Notice:
        PrintChatLine(TableText(Text::WarpRefused), ChatType::kInfo);
        break;
    case WarpKind::Zone:
        // Only the return zone is entered here. For another zone value the case does no more than
        // the place case it falls into.
        if (reply->zone == kReturnZone)
            EnterReturnZone();
        [[fallthrough]];
    case WarpKind::Place:
        // The reply gives metres while the model stands in world units, hence the scaling.
        own->GetModel()->SetPosition(reply->position * kMetresToWorld);
        PrintChatLine(TableText(Text::Warped), ChatType::kInfo);
        break;
    default:
        break;
    }
    return true;
}

bool ParseCharAdminCmd(CGameEventHandler& /*link*/, PacketBytes packet)
{
    ReleaseAwaitedReply();
    const Reply<CharAdminCmdReply> reply = Keep(ReadCharAdminCmd(packet));
    // The refusal is printed before the success check, which would otherwise return first.
    if (reply.error == 2)
        PrintChatLine(TableText(Text::AdminRefused), kAdminLine);
    if (!reply.Succeeded())
        return false;
    TAVCreature* own = OwnCreature();
    CCharacterControl* control = FindCharacterControl();
    // The command itself succeeded, so the absence of a creature or a control still reports the
    // packet as handled.
    if (!own || !control)
        return true;
    if (reply->command == AdminCommand::Neo)
    {
        // The free camera starts from where the character stands and looks; both are copied before
        // it is switched on.
        control->freeCamera.position = own->GetPosition();
        control->freeCamera.direction = own->GetDirection();
        control->freeCamera.on = true;
    }
    else if (reply->command == AdminCommand::Smith)
    {
        if (CGameData* game = FindGameData())
            game->SetWorldInputFlag(0);
        control->freeCamera.on = false;
    }
    return true;
}

bool ParseCharEventReward(CGameEventHandler& /*link*/, PacketBytes packet)
{
    ReleaseAwaitedReply();
    const Reply<CharEventRewardReply> reply = Keep(ReadCharEventReward(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    const bool own = reply->characterId == OwnCharacterId();
    // Groups other than 1 carry only the premium time bonus, and only for kind 1; other kinds are
    // accepted without effect.
    if (reply->group != 1)
    {
        if (reply->kind != 1)
            return true;
        int32_t days = 0;
        switch (reply->amount)
        {
        case 10:
            days = 1;
            break;
        case 30:
            days = 3;
            break;
        case 50:
            days = 5;
            break;
        case 70:
            days = 7;
            break;
        default:
            break;
        }
        // The amount selects whole days, which are added to the minutes already there: 30 selects
        // 3 days, so 3 * 1440 = 4320 minutes.
        game->playTime.premiumMinutes += days * kMinutesPerDay;
        game->playTime.premiumActive = 1;
        PrintChatLine(TableText(Text::BonusTime), ChatType::kInfo);
        return true;
    }

    const EventRewardLine line = GetEventRewardLine(reply->kind, reply->amount);
    // Leaving here on an unknown kind also gives the gold branch below its upper bound: only 25
    // and 26 can reach it.
    if (line.text == 0)
        return true;
    CharacterRecord& record = game->status.character;
    // Kinds 0 to 20 change no record here, only the effect and the line are shown. Mileage and
    // gold stop at the 32-bit maximum.
    if (own && reply->kind >= 21 && reply->kind <= 24)
        record.profile.mileage = SaturatingAdd(record.profile.mileage, reply->amount);
    else if (own && reply->kind >= 25)
        record.gold = SaturatingAdd(record.gold, reply->amount);
    // Played for whichever character got the reward, while the chat line is for the own one alone.
    PlayRewardEffect(reply->characterId, reply->kind);
    if (own)
        PrintChatLine(FormatTableText(line.text, static_cast<int>(line.amount)), ChatType::kInfo);
    return true;
}

namespace
{
/// The attribute-point window shows the points as they were before the reply; it closes when they change.
void HideAttributeWindow(const CGameData& game)
{
    if (!game.GetGameProcess())
        return;
    if (CGameScene* scene = GetGameScene())
        if (CGUIWindow* window = scene->GetWindow<CCharAttrDlg>())
            window->Show(false);
}
} // namespace

bool ParseCharSkillList(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharSkillListReply> reply = Keep(ReadCharSkillList(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    RebuildSkills(*game, reply->skills);
    HideAttributeWindow(*game);
    return true;
}

bool ParseCharStatusRetrain(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharStatusRetrainReply> reply = Keep(ReadCharStatusRetrain(packet));
    if (reply.error == 2)
        PrintChatLine(TableText(Text::NoRetrainLeft), ChatType::kNotice);
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    CharacterRecord& record = game->status.character;
    // The count is tested first, so that a reply arriving at zero leaves it at zero.
    if (record.retrainsLeft > 0)
        --record.retrainsLeft;
    // The stats go in before RebuildSkills, whose status update should see the new values.
    record.stats = reply->stats;
    RebuildSkills(*game, reply->skills);
    return true;
}

bool ParseCharStatusRetrainItem(CGameEventHandler& /*link*/, PacketBytes packet)
{
    const Reply<CharStatusRetrainItemReply> reply = Keep(ReadCharStatusRetrainItem(packet));
    CGameData* game = FindGameData();
    if (!reply.Succeeded() || !game)
        return false;
    CCharStatus& status = game->status;
    status.character.stats = reply->stats;
    status.character.gold = reply->gold;
    RebuildSkills(*game, reply->skills);
    // The reply names the payment by its position, so whatever lies there now loses one.
    ConsumeOne(status, status.GetItemAtPos(ItemPos{reply->paymentItem}));
    HideAttributeWindow(*game);
    return true;
}

bool ParseCharChangeName(CGameEventHandler& /*link*/, PacketBytes packet)
{
    ReleaseAwaitedReply();
    CGameData* game = FindGameData();
    CSlotRef renameItem;
    // Taken out of the pending state before the reply is read, so a refused rename forgets the
    // item too and a later reply can't use it up.
    if (game)
        renameItem = std::exchange(game->pending.renameItem, {});
    const Reply<CharChangeNameReply> reply = Keep(ReadCharChangeName(packet));
    if (!game)
        return false;
    // Refusals with a text of their own end here; other failures fall through to the silent return
    // below.
    if (reply.error >= 1 && reply.error <= std::size(kRenameErrorTexts))
    {
        ShowTextBox(kRenameErrorTexts[reply.error - 1]);
        return false;
    }
    if (!reply.Succeeded())
        return false;

    if (CRenameDlg* window = GetRenameDlg())
        window->Show(false);
    game->own.renameState = reply->renameState;
    // The record's name field holds 15 characters; a longer name would run into the fields after it.
    const std::string name(CutText(reply->name, kCharacterNameSize - 1));
    // The name is kept twice, in the status profile and in the own character data record, and both
    // have to change together.
    game->status.character.profile.name = name;
    if (CharData* own = GetCreatureMgr().GetCharDataMgr().GetOwnRecord())
        own->name = name;
    // The reply's position only decides whether an item is spent. The one reduced is the item
    // remembered with the request, and an empty reference spends nothing.
    if (ItemPos{reply->renameItem}.Kind() == ContainerKind::Inventory)
        ConsumeOne(game->status, renameItem.Get());
    return true;
}
