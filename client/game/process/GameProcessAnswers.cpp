// The answers to the world's yes/no questions, which become requests once a frame.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/engine/character/manager/CharacterMgr.h"
#include "client/engine/sound/BgmMgr.h"
#include "client/engine/world/terrain/Terrain.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/item/Item.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CampPackets.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/net/protocol/DuelPackets.h"
#include "client/net/protocol/GuildPackets.h"
#include "client/net/protocol/ItemPackets.h"
#include "client/net/protocol/SiegePackets.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/inventory/InventoryTexts.h"

namespace
{
enum class Text
{
    DuelAsked = 507,
};

// Slack in world units for the ground test in HandleUseItemAnswer. Over terrain at height 50, a
// character at y 60 still counts as on the ground and one at 61 does not.
constexpr float kGroundTolerance = 10.0f;

/// Most questions: 10 accepted, 1 closed or 20 declined.
bool Yes(int32_t answer)
{
    // Bit 0x8 is set in 10 (8 + 2) and clear in both 1 and 20 (16 + 4), so it singles out
    // acceptance. An unanswered 0 fails this test and the one in No, which is how callers tell
    // waiting from refused.
    return (answer & 0x8) != 0;
}
bool No(int32_t answer)
{
    // The mask joins 0x1, which catches the closed value 1, with 0x10, which catches 20. The
    // accepted value 10 has neither bit.
    return (answer & 0x11) != 0;
}
/// The castle-object questions and the first siege question.
bool ObjectYes(int32_t answer)
{
    // Reads the other bit of 10 (8 + 2). For 10, 1 and 20 it gives the same result as Yes, but the
    // two differ on other values, so the masks are not interchangeable in general.
    return (answer & 0x2) != 0;
}
bool ObjectNo(int32_t answer)
{
    // 1 matches through 0x1 and 20 (16 + 4) through 0x4, while 10 matches neither.
    return (answer & 0x5) != 0;
}

void SendDuel(uint32_t other, DuelCommand command)
{
    SendCharDuelCmd(GameLink(), OwnCharacterId(), other, command);
}

// What the two values mean depends on the command: hit points or a cost-like figure in the first,
// and a monster kind in the second for BuildWeapon. Callers pass 0 where a command needs none.
void CastleCommandOf(TAVCreature& object, uint32_t value, uint32_t second, CastleCommand command)
{
    SendCharCastleCmd(GameLink(), {.characterId = OwnCharacterId(),
                                   .castleId = object.siege.homeId,
                                   .objectId = object.GetId(),
                                   .firstValue = value,
                                   .secondValue = second,
                                   .command = command});
}

// The actor is a parameter because a repair may be done by the creature the player controls
// instead of the own character.
void SiegeCommandOf(uint32_t actor, const TAVCreature& object, SiegeArmsCommand command)
{
    SendCharSiegeArmsCmd(GameLink(), actor, object.GetId(), command);
}
} // namespace

// Returns true once an answer has been consumed, even if its kind was not 0 and no request went
// out, so the caller stops for this frame either way.
bool CGameProcess::SendPartyAnswer()
{
    InvitationQuestion& party = questions.party;
    if (!Yes(party.answer) && !No(party.answer))
        return false;
    // The command is 1 for acceptance and 2 for refusal; closing the box counts as refusal.
    if (party.kind == 0)
        RequestPartyCmd(party.other, Yes(party.answer) ? 1 : 2);
    party.answer = 0;
    party.kind = 0;
    return true;
}

// At most one party, exchange or duel answer is consumed per call, in that order. Those left keep
// their words and are taken by a later call. True tells HandleMessageBoxAnswers to leave item and
// object answers waiting too.
bool CGameProcess::HandleInvitationAnswers()
{
    if (SendPartyAnswer())
        return true;
    // Unlike its neighbours, the guild answer does not end the call, so an exchange or duel answer
    // can follow it at once. A refusal sends nothing and is just cleared.
    if (Yes(questions.guild))
        SendCharGuildCmd(GameLink(), GetGameData().status.character.profile.guildId, OwnCharacterId(), 3,
                         GuildCommand::AffiliateConfirm);
    if (Yes(questions.guild) || No(questions.guild))
        questions.guild = 0;

    InvitationQuestion& exchange = questions.exchange;
    if (Yes(exchange.answer) || No(exchange.answer))
    {
        if (exchange.kind == 0)
            RequestExchangeCmd(exchange.other, Yes(exchange.answer) ? 1 : 2);
        exchange.answer = 0;
        exchange.kind = 0;
        return true;
    }

    // Kind 5 is answered either way, with PartyAccept or Refuse. Kind 7 is the player's own
    // proposal, so declining it sends nothing.
    InvitationQuestion& second = questions.secondDuel;
    if (Yes(second.answer) || No(second.answer))
    {
        if (Yes(second.answer) && second.kind == 5)
            SendDuel(second.other, DuelCommand::PartyAccept);
        else if (Yes(second.answer) && second.kind == 7)
            SendDuel(second.other, DuelCommand::PartyPropose);
        else if (No(second.answer) && second.kind == 5)
            SendDuel(second.other, DuelCommand::Refuse);
        // The whole question is reset, the other character's id included, so this must come after
        // the sends that read it.
        second = {};
        return true;
    }

    // Same pattern as above: kind 0 sends Accept or Refuse, and kPopupDuelKind sends Propose on
    // yes and nothing on no.
    InvitationQuestion& duel = questions.duel;
    if (Yes(duel.answer) || No(duel.answer))
    {
        if (Yes(duel.answer) && duel.kind == 0)
            SendDuel(duel.other, DuelCommand::Accept);
        else if (Yes(duel.answer) && duel.kind == kPopupDuelKind)
        {
            SendDuel(duel.other, DuelCommand::Propose);
            if (CChatDlg* chat = GetChatDlg())
                chat->AddMessage(TableText(Text::DuelAsked), OwnCharacterId(), ChatType::kInfo);
        }
        else if (No(duel.answer) && duel.kind == 0)
            SendDuel(duel.other, DuelCommand::Refuse);
        duel = {};
        return true;
    }
    return false;
}

void CGameProcess::HandleUseItemAnswer()
{
    // A reference, so each assignment below clears the stored word and keeps the same answer from
    // being handled again next frame.
    int32_t& answer = questions.useItem;
    CGameData& game = GetGameData();
    CSlotRef& subject = game.pending.useItem[0];
    if (No(answer))
    {
        subject = {};
        answer = 0;
        return;
    }
    if (!Yes(answer))
        return;
    CSlotItem* item = subject.Get();
    // An item that cannot be used ends the question; kept, its yes would hold back every later question.
    if (!item || !IsUseItem(&item->GetItem()))
    {
        subject = {};
        answer = 0;
        return;
    }
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* own = creatures.GetCreature(OwnCharacterId());
    if (!own || !creatures.GetCharDataMgr().GetCharData(OwnCharacterId()))
    {
        answer = 0;
        return;
    }
    const CVector3 position = own->GetPosition();
    const bool areaClear = CBgmMgr::GetInstance().IsAreaFlagClear();
    const bool groundBelow = CCharacterMgr::GetInstance().ProbeObjectBelow(0);
    // The test has an upper limit only: standing below the terrain height passes as well.
    const bool onGround = CTerrain::GetInstance().GetHeight(position.x, position.z) + kGroundTolerance >= position.y;
    if (areaClear && groundBelow && onGround)
    {
        if (CClientSocket* socket = CClientSocket::GetInstance())
            socket->SetStatus(ClientStatus::UseItem);
        // The slot position is read from the item here, before the reference it came from is
        // cleared.
        SendCharUseItem(GameLink(), OwnCharacterId(), OwnCharacterId(), item->GetPos().word);
        subject = {};
    }
    else
    {
        // Names the first condition that failed, in the order area, ground below, height. If both
        // the area and the height fail, the player reads only about the area.
        CMessageBox::Create().Show(TableText(!areaClear     ? inventoryui::kNotUsableHereText
                                             : !groundBelow ? inventoryui::kNoGroundBelowText
                                                            : inventoryui::kNotOnGroundText),
                                   MessageBoxStyle::kNotice);
        // Kept, the item would count as waiting, and the kit would be refused until some other box went.
        subject = {};
    }
    answer = 0;
}

// Clears the object id together with the words, so the next HandleObjectAnswers call finds no
// answer and returns before looking up a creature.
void CGameProcess::DropObjectQuestions()
{
    questions.castleObject = {};
    questions.castleObjectParameter = 0;
    questions.siege = {};
    questions.spare = 0;
    questions.camp = 0;
    questions.object = 0;
}

void CGameProcess::HandleObjectAnswers()
{
    auto& words = questions.castleObject;
    auto& siege = questions.siege;
    // The build parameter and the object id are left out of this test because they are data for a
    // question, not answers.
    const bool anyAnswer = std::any_of(words.begin(), words.end(), [](int32_t word) { return word != 0; }) ||
                           std::any_of(siege.begin(), siege.end(), [](int32_t word) { return word != 0; }) ||
                           questions.spare != 0 || questions.camp != 0;
    if (!anyAnswer)
        return;
    CCreatureManager& creatures = GetCreatureMgr();
    TAVCreature* object = creatures.GetCreature(questions.object);
    // A question is about the object it was asked on; once that is gone its answers have nothing to act on.
    if (!object)
        return DropObjectQuestions();
    CGameData& game = GetGameData();

    // Runs the matching action and then zeroes the word, so each answer acts once. A nonzero word
    // with none of the tested bits stays as it is. Several words answered in the same frame are
    // all handled, since nothing returns between them.
    const auto answered = [](int32_t& word, auto onYes, auto onNo) {
        if (ObjectYes(word))
            onYes();
        else if (ObjectNo(word))
            onNo();
        else
            return;
        word = 0;
    };
    const auto nothing = [] {};
    answered(
        words[0], [&] { CastleCommandOf(*object, object->GetSiegeObjectValue(), 0, CastleCommand::UpgradeObject); },
        nothing);
    answered(
        words[1],
        [&] {
            CastleCommandOf(*object, static_cast<uint32_t>(object->GetLostHPValue()), 0, CastleCommand::RepairObject);
        },
        nothing);
    answered(
        words[2], [&] { CastleCommandOf(*object, object->GetSiegeObjectMaxHP(), 0, CastleCommand::RestoreObject); },
        nothing);
    answered(
        words[3],
        [&] {
            // The chosen weapon kind travels in castleObjectParameter. It supplies both values,
            // the kind's maximum hit points and the kind itself, and is zeroed only after the
            // command has read it. Refusing zeroes it too, so no stale kind reaches a later
            // question.
            game.SetWorldInputFlag(0);
            const auto kind = static_cast<uint32_t>(questions.castleObjectParameter);
            CastleCommandOf(*object, GetMonsterMaxHP(kind), kind, CastleCommand::BuildWeapon);
            questions.castleObjectParameter = 0;
        },
        [&] { questions.castleObjectParameter = 0; });
    // Refusing to board makes the character controllable again; accepting leaves that state alone
    // here. The first siege question does the same.
    answered(
        words[4], [&] { CastleCommandOf(*object, 0, 0, CastleCommand::BoardWeapon); },
        [&] { game.SetControllable(1); });
    answered(
        words[5],
        [&] {
            const auto ratio = object->GetLostHPRatio();
            if (static_cast<int64_t>(game.status.character.gold) < ratio)
                object->marks.castleReply = 0;
            CastleCommandOf(*object, static_cast<uint32_t>(ratio), 0, CastleCommand::RepairWeapon);
        },
        [&] { object->marks.castleReply = 1; });
    answered(
        words[6], [&] { CastleCommandOf(*object, object->GetSiegeObjectValue(), 0, CastleCommand::UpgradeWeapon); },
        nothing);
    answered(
        words[7], [&] { CastleCommandOf(*object, 0, 0, CastleCommand::DestroyWeapon); }, nothing);

    answered(
        siege[0], [&] { SiegeCommandOf(OwnCharacterId(), *object, SiegeArmsCommand::Board); },
        [&] { game.SetControllable(1); });
    // Counterpart of answered for the questions that use the Yes and No masks. Refusing has no
    // action beyond clearing the word.
    const auto plain = [](int32_t& word, auto onYes) {
        if (Yes(word))
            onYes();
        if (Yes(word) || No(word))
            word = 0;
    };
    plain(siege[2], [&] { SiegeCommandOf(OwnCharacterId(), *object, SiegeArmsCommand::Dismantle); });
    // A controlled creature is named as the one repairing; without one the own character is.
    plain(siege[1], [&] {
        const TAVCreature* controlled = creatures.GetControlledCreature();
        SiegeCommandOf(controlled ? controlled->GetId() : OwnCharacterId(), *object, SiegeArmsCommand::Repair);
    });
    // Nothing is sent for this word, but it still has to be cleared: left nonzero, it would keep
    // anyAnswer true every frame.
    plain(questions.spare, [] {});
    plain(questions.camp, [&] {
        // The object's identifier names its camp; a castle record of that number names it as well.
        const uint32_t home = object->siege.homeId;
        // The castle is tried first and the camp search runs only without one. Inside the if
        // below, a null castle therefore means camp is set, which makes reading camp->id valid.
        // With neither found, nothing is sent and the answer is still cleared.
        const CCastle* castle = CCastleMgr::GetInstance().GetCastle(home);
        const CCampObject* camp = castle ? nullptr : CCampMgr::GetInstance().FindCamp(home);
        if (castle || camp)
            SendCharCampCmd(GameLink(), {.characterId = OwnCharacterId(),
                                         .campId = castle ? castle->id : camp->id,
                                         .firstValue = 0,
                                         .secondValue = 0,
                                         .command = CampCommand::Destroy});
    });
}

// Sets the two flags to 1 while a box is open but does not reset them, so the caller must
// initialise them.
void CGameProcess::HandleMessageBoxAnswers(int* mouseTaken, int* inputTaken)
{
    CMessageBoxMgr& boxes = CMessageBoxMgr::GetInstance();
    if (boxes.GetCount() != 0)
    {
        if (boxes.IsAnyOpen())
        {
            *mouseTaken = 1;
            *inputTaken = 1;
        }
        // A true result ends the step here, and any answers already stored wait for the next call.
        if (boxes.Update())
            return;
    }
    if (HandleInvitationAnswers())
        return;
    // Has no result to stop on, so object answers are handled in the same frame as an item answer.
    HandleUseItemAnswer();
    HandleObjectAnswers();
}
