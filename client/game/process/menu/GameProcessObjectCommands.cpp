// The popup commands on castle and camp objects and on siege weapons: requests, questions answered later, the castle
// windows and the refusals.

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/core/RequestWrappers.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/process/GameProcess.h"
#include "client/game/process/menu/PopupMenuRules.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gamedata/war/WarState.h"
#include "client/gui/format/TextUtil.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/window/GUIWindow.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/CastlePackets.h"
#include "client/scene/game/GameScene.h"
#include "client/ui/castle/CastleInfoDlg.h"
#include "client/ui/castle/CastleJewelDlg.h"
#include "client/ui/castle/CastleManageDlg.h"
#include "client/ui/castle/CastleRightDlg.h"
#include "client/ui/chat/ChatDlg.h"
#include "client/ui/siege/CampListDlg.h"
#include "client/ui/siege/CampMaterialDlg.h"
#include "client/ui/siege/CampMaterialExDlg.h"
#include "client/ui/siege/CampRepairDlg.h"
#include "client/ui/siege/CampRightDlg.h"
#include "client/ui/siege/CampShopDlg.h"
#include "client/ui/siege/SiegeMaterialDlg.h"
#include "client/ui/siege/SiegeTexts.h"
#include "client/ui/siege/WorldWeaponDlg.h"

#include <string>

namespace
{
// Gives the window in its own type, for setting it up before it is shown. Null without a scene,
// which is why callers test the result.
template <class Window>
Window* SceneWindow()
{
    CGameScene* scene = GetGameScene();
    return scene ? scene->Get<Window>() : nullptr;
}

// Numbers in the text table. Being a separate type, they choose the Notice overload below, while
// the siegeui constants go in as plain numbers.
enum class Text
{
    UpgradeQuestion = 3022,
    RepairQuestion = 3023,
    RestoreQuestion = 3024,
    SpareQuestion = 2629,
    TopStep = 2630,
    NotIdle = 2631,
    RepairNotIdle = 2635,
    NothingToRepair = 2634,
    CampQuestion = 2636,
    WorldCampQuestion = 3416,
    StepZero = 3048,
    SiegeBoardQuestion = 4084,
    SiegeRepairQuestion = 4071,
    SiegeUnhurt = 4072,
    SiegeDismantleQuestion = 2637,
    CannotBoard = 4083,
    CannotRepair = 4089,
    RepairPrice = 2639,
    TooPoorToRepair = 4090,
    WeaponUpgradeQuestion = 2640,
    CannotDestroy = 4094,
    DestroyQuestion = 2638,
    NotAFactory = 4077,
    TooPoorToBuild = 4078,
    BuildQuestion = 4073,
    WorldWeaponEmpty = 3545,
    WorldWeaponBusy = 3546,
    MaterialBusy = 3543,
    MaterialDone = 3544,
    NotOwnerNation = 3541,
    CastleAtWar = 3542,
};

struct InfoPages
{
    int first;
    int last;
};

constexpr uint32_t kAskStyle = MessageBoxStyle::kCloseOkCancel;
// Cancel and two free buttons, for the questions about repairing and dismantling a siege weapon.
constexpr uint32_t kChoiceStyle = MessageBoxStyle::kCancel | MessageBoxStyle::kFirstFree | MessageBoxStyle::kSecondFree;
constexpr uint32_t kInfoStyle = MessageBoxStyle::kCloseOk;
constexpr uint8_t kIdleState = 0;
constexpr uint8_t kRestorableState = 8;
// The jewel window is refused from this upgrade step on, so steps 0 to 2 can open it.
constexpr uint8_t kJewelStepLimit = 3;
// Compared with "less than or equal": 9999 gold is refused and 10000 is the least that passes.
constexpr uint32_t kRepairMoneyFloor = 9999;
constexpr uint32_t kWorldWeaponMaterial = 50;
/// Castle weapons are built while the third kind of war is in this state, as the siege kits are used.
constexpr size_t kBuildWar = 2;
constexpr uint8_t kBuildTime = 2;

void Notice(int text)
{
    CMessageBox::Create().Show(TableText(text), MessageBoxStyle::kNotice);
}
void Notice(Text text)
{
    // The cast selects the overload for numbers; without it this function would call itself
    // without end.
    Notice(static_cast<int>(text));
}

// Refuses in the chat rather than in a box, as the castle weapon commands do. Without a chat
// window the refusal is dropped silently.
void RefusalLine(Text text)
{
    if (CChatDlg* chat = GetChatDlg())
        chat->AddMessage(TableText(text), OwnCharacterId(), ChatType::kNotice);
}

// The box keeps a pointer to the answer after this function has returned, so the variable must
// outlive the box; the callers pass fields of the process's questions. With clear set, a reply
// left from an earlier question is wiped before the new one appears.
void Ask(const std::string& text, uint32_t style, int32_t& answer, bool clear)
{
    if (clear)
        answer = 0;
    CMessageBox& box = CMessageBox::Create();
    box.Show(text, style);
    box.answer = &answer;
}

// Unlike SceneWindow, this gives the base window, which is enough for showing it.
template <class Window>
CGUIWindow* SlotWindow()
{
    CGameScene* scene = GetGameScene();
    return scene ? scene->GetWindow<Window>() : nullptr;
}

template <class Window>
void ShowWindow()
{
    if (CGUIWindow* window = SlotWindow<Window>())
        window->Show(true);
}

/// The texts joined into one box; the joined text grows as far as it needs.
void ShowInformation(std::initializer_list<std::string> parts)
{
    std::string text;
    for (const std::string& part : parts)
        text += part;
    CMessageBox::Create().Show(text, kInfoStyle);
}

// Both ends are included and nothing is put between the texts: 3600 to 3604 joins five of them. A
// first number above the last gives an empty string.
std::string JoinTexts(int first, int last)
{
    std::string text;
    for (int number = first; number <= last; ++number)
        text += TableText(number);
    return text;
}

// For table texts that take a number, filled here with a formatted 0. They have to be joined
// singly, which is why the page ranges in RunObjectCommand break around them.
std::string WithZero(int number)
{
    return FormatTableText(number, FormatThousands(0));
}

/// The identifier that an object carries names a castle for a castle object and a camp for a camp; the upgrade and
/// repair windows serve either, once the client knows it.
bool HasHoldingRecord(uint32_t homeId)
{
    return CCastleMgr::GetInstance().GetCastle(homeId) != nullptr ||
           CCampMgr::GetInstance().FindCamp(homeId) != nullptr;
}

// Names the object twice in the request: by the holding it belongs to and by its own identifier.
// The value matters for the switch command, where it is 1 or 0; the gate commands pass 0.
void CastleCommandOf(const TAVCreature& object, uint32_t value, CastleCommand command)
{
    SendCharCastleCmd(GameLink(), {.characterId = OwnCharacterId(),
                                   .castleId = object.siege.homeId,
                                   .objectId = object.GetId(),
                                   .firstValue = value,
                                   .secondValue = 0,
                                   .command = command});
}
} // namespace

// The reply comes later, when popup.target may already name something else, so the object is noted
// in questions.object as the question goes up. Only one object is held at a time: a second
// question replaces it.
void CGameProcess::AskAboutObject(const std::string& text, uint32_t style, int32_t& answer, bool clear)
{
    questions.object = static_cast<uint32_t>(popup.target);
    Ask(text, style, answer, clear);
}

// Works in two rounds. The first switch answers refusals, war states and information pages and
// returns, even if the object has gone. What is left needs the creature behind popup.target and is
// handled by the second switch.
void CGameProcess::RunObjectCommand(int32_t command)
{
    // Commands that need no object first.
    using namespace PopupCommand;
    switch (command)
    {
    // GreyObjectMenu puts kRefused in place of the commands that the player's rank does not allow.
    case kRefused:
    case kRefusedToo:
        return Notice(siegeui::kNotAllowedText);
    case kCastleWarState:
    case kCampWarState: {
        TAVCreature* object = GetCreatureMgr().GetCreature(static_cast<uint32_t>(popup.target));
        uint8_t state = 0;
        bool known = false;
        if (object && command == kCastleWarState)
            if (const CCastle* castle = CCastleMgr::GetInstance().GetCastle(object->siege.homeId))
                state = castle->state, known = true;
        if (object && command == kCampWarState)
            if (const CCampObject* camp = CCampMgr::GetInstance().GetCamp(object->siege.homeId))
                state = camp->kind, known = true;
        // The value compared is the castle's state or the camp's kind. A known 1 gives the
        // not-allowed notice and a known 3 the castle-at-war text. Anything else, including a
        // missing object or an unknown holding, ends with the text about the nation.
        if (known && state == 1)
            return Notice(siegeui::kNotAllowedText);
        return Notice(known && state == 3 ? Text::CastleAtWar : Text::NotOwnerNation);
    }
    case kCampInfo:
        // Texts 3605 and 3606 take a number, so the page is joined as 3600 to 3604, the two filled
        // ones, then 3607 to 3636.
        return ShowInformation({JoinTexts(3600, 3604), WithZero(3605), WithZero(3606), JoinTexts(3607, 3636)});
    case kWorldWeaponInfo:
        return ShowInformation({JoinTexts(3750, 3754), WithZero(3755), WithZero(3756), JoinTexts(3757, 3790)});
    case kShopInfo:
        return ShowInformation({JoinTexts(3650, 3688)});
    case kMineInfo:
        return ShowInformation({JoinTexts(3700, 3737)});
    default:
        break;
    }

    // Looked up again because the object can vanish between the opening of its menu and the choice
    // of a command; the command then ends without a word.
    TAVCreature* object = GetCreatureMgr().GetCreature(static_cast<uint32_t>(popup.target));
    if (!object)
        return;
    // Can be null although the creature exists, so the repair cases test it before they read hit
    // points.
    const CharData* record = GetCreatureMgr().GetCharDataMgr().GetCharData(object->GetId());
    CGameData& game = GetGameData();
    const CreatureSiege& siege = object->siege;
    // Each index belongs to one question, and the code that reads the replies depends on it: 0 to
    // 2 and 4 to 7 are used in this method, 3 in AskToBuildWeapon.
    auto& castleQuestions = questions.castleObject;
    const bool owned = siege.ownerId == OwnCharacterId();
    switch (command)
    {
    case kCastleManage:
        // Opens only for a holding that the client knows. A window already on screen is switched
        // to the new holding and not shown a second time.
        if (CCastleMgr::GetInstance().GetCastle(siege.homeId) || CCampMgr::GetInstance().GetCamp(siege.homeId))
            if (CCastleManageDlg* window = SceneWindow<CCastleManageDlg>())
            {
                window->SetCastle(siege.homeId);
                if (!window->IsVisible())
                    window->Show(true);
            }
        return;
    case kCastleRights:
        if (CCastleRightDlg* window = SceneWindow<CCastleRightDlg>())
            window->SetCastle(siege.homeId);
        return ShowWindow<CCastleRightDlg>();
    case kCastleJewels:
        if (siege.upgradeStep >= kJewelStepLimit)
            return Notice(Text::TopStep);
        if (CCastleJewelDlg* window = SceneWindow<CCastleJewelDlg>())
        {
            window->SetCastle(siege.homeId);
            window->SetObject(object->GetId());
        }
        return ShowWindow<CCastleJewelDlg>();
    case kGateOpen:
    case kGateClose:
    case kGateThird:
        // Turns the menu command into a protocol command by its distance from kGateOpen: kGateOpen
        // gives 13 and a command two higher gives 15. The gate entries must therefore keep the
        // order of the protocol's commands.
        return CastleCommandOf(*object, 0, static_cast<CastleCommand>(13 + command - kGateOpen));
    case kUpgradeObject:
        return AskAboutObject(
            FormatTableText(Text::UpgradeQuestion, object->GetSiegeObjectValue(), object->GetSiegeUpgradeInfo()),
            kAskStyle, castleQuestions[0], false);
    case kRepairObject:
        return AskAboutObject(FormatTableText(Text::RepairQuestion, object->GetLostHPValue()), kAskStyle,
                              castleQuestions[1], false);
    case kRestoreObject:
        // Outside state 8 the command does nothing and shows no notice.
        if (siege.stage == kRestorableState)
            AskAboutObject(
                FormatTableText(Text::RestoreQuestion, object->GetSiegeObjectMaxHP(), object->GetSiegeBuildInfo()),
                kAskStyle, castleQuestions[2], false);
        return;
    case kSwitchOff:
    case kSwitchOn:
        return CastleCommandOf(*object, command == kSwitchOn ? 1 : 0, CastleCommand::ObjectSwitch);
    case kSpare:
        return AskAboutObject(TableText(Text::SpareQuestion), MessageBoxStyle::kCloseOk, questions.spare, false);
    case kUpgrade:
    case kWorldWeaponUpgrade: {
        // The state is tested before the step, so a busy object at its top step reports that it is
        // busy. An unknown holding ends silently after both.
        if (siege.stage != kIdleState)
            return Notice(Text::NotIdle);
        if (siege.upgradeStep >= kTopUpgradeStep)
            return Notice(Text::TopStep);
        if (!HasHoldingRecord(siege.homeId))
            return;
        if (CCampMaterialDlg* window = SceneWindow<CCampMaterialDlg>())
        {
            window->SetCamp(siege.homeId);
            // The count depends on the kind of the object alone, not on its upgrade step.
            window->SetRequiredCount(GetObjectValue(siege.kindCode));
            window->SetWorldWeaponCaptions(command == kWorldWeaponUpgrade);
            window->Show(true);
        }
        return;
    }
    case kRepair:
    case kWorldWeaponRepair:
        if (!record)
            return;
        if (siege.stage != kIdleState)
            return Notice(Text::RepairNotIdle);
        // The menu greys repair at full health, but hit points may change while it is open, so
        // they are compared again here.
        if (record->vitals.hitPoints >= record->vitals.maxHitPoints)
            return Notice(Text::NothingToRepair);
        if (HasHoldingRecord(siege.homeId))
            if (CCampRepairDlg* window = SceneWindow<CCampRepairDlg>())
            {
                window->SetCamp(siege.homeId);
                window->SetWorldWeaponCaptions(command == kWorldWeaponRepair);
                window->Show(true);
            }
        return;
    case kCampRights:
    case kWorldWeaponRights:
        if (CCampRightDlg* window = SceneWindow<CCampRightDlg>())
        {
            window->SetWorldWeaponTitle(command == kWorldWeaponRights);
            window->SetCamp(siege.homeId);
            window->Show(true);
        }
        return;
    case kCampQuestion:
        // This question and the world camp one share a single answer field; they differ in their
        // text alone.
        return AskAboutObject(TableText(Text::CampQuestion), kAskStyle, questions.camp, false);
    case kWorldCampQuestion:
        return AskAboutObject(TableText(Text::WorldCampQuestion), kAskStyle, questions.camp, false);
    case kChangeToEmblem:
    case kChangeToShop:
    case kChangeToMine:
        // Shop and mine need at least step 1, while the change back to the emblem camp is allowed
        // from step 0.
        if (command != kChangeToEmblem && siege.upgradeStep == 0)
            return Notice(Text::StepZero);
        if (CCampMaterialExDlg* window = SceneWindow<CCampMaterialExDlg>())
        {
            const uint16_t target = command == kChangeToEmblem ? kCampKind
                                    : command == kChangeToShop ? kCampShopKind
                                                               : kMiningCampKind;
            window->SetCamp(siege.homeId);
            // The cost follows from the present kind, the new kind and the step, so it has to be
            // worked out for each target.
            window->SetTarget(target, GetKindChangeCost(siege.kindCode, target, siege.upgradeStep));
            window->Show(true);
        }
        return;
    case kBoardShortSiege:
    case kBoardLongSiege:
    case kBoardDropShip:
        // Takes effect as the question goes up, not once it is answered. Code that handles the
        // reply, a refusal included, starts from this state.
        game.SetControllable(0);
        return AskAboutObject(TableText(Text::SiegeBoardQuestion), kAskStyle, questions.siege[0], true);
    case kRepairShortSiege:
    case kRepairLongSiege:
    case kRepairDropShip: {
        if (!record)
            return;
        // The number of steps goes into the question, and 0 means there is nothing to repair. The
        // siege weapon's state and owner are not asked about here.
        const uint32_t steps = CountRepairSteps(record->vitals.hitPoints, record->vitals.maxHitPoints);
        if (steps == 0)
            return Notice(Text::SiegeUnhurt);
        return AskAboutObject(FormatTableText(Text::SiegeRepairQuestion, steps), kChoiceStyle, questions.siege[1],
                              false);
    }
    case kDismantleShortSiege:
    case kDismantleLongSiege:
    case kDismantleDropShip:
        return AskAboutObject(TableText(Text::SiegeDismantleQuestion), kChoiceStyle, questions.siege[2], false);
    case kBoardShortCastle:
    case kBoardLongCastle:
        // A castle weapon can be boarded when it is idle, belongs to the player and has no
        // occupant; the factory kind is turned away in any state. The test stands before
        // SetControllable, so a refusal leaves control as it was.
        if (siege.kindCode == kCastleTowerKind || siege.stage != kIdleState || !owned || siege.occupant != 0)
            return RefusalLine(Text::CannotBoard);
        game.SetControllable(0);
        return AskAboutObject(TableText(Text::SiegeBoardQuestion), kAskStyle, castleQuestions[4], true);
    case kRepairShortCastle:
    case kRepairLongCastle:
    case kRepairFactory:
        if (!record)
            return;
        if (record->vitals.hitPoints == record->vitals.maxHitPoints || siege.occupant != 0 || !owned ||
            siege.stage != kIdleState)
            return RefusalLine(Text::CannotRepair);
        // A fixed floor, apart from the price shown in the question: with 9999 gold the repair is
        // refused even if the price would be lower.
        if (game.status.character.gold <= kRepairMoneyFloor)
            return RefusalLine(Text::TooPoorToRepair);
        return AskAboutObject(
            FormatTableText(Text::RepairPrice, FormatThousands(static_cast<uint32_t>(object->GetLostHPRatio())), 1),
            kAskStyle, castleQuestions[5], true);
    case kUpgradeShortCastle:
    case kUpgradeLongCastle:
        return AskAboutObject(FormatTableText(Text::WeaponUpgradeQuestion, object->GetSiegeObjectValue()), kAskStyle,
                              castleQuestions[6], false);
    case kDestroyShortCastle:
    case kDestroyLongCastle:
        // The same conditions as for boarding, except that the kind does not matter here.
        if (siege.stage != kIdleState || !owned || siege.occupant != 0)
            return RefusalLine(Text::CannotDestroy);
        return AskAboutObject(TableText(Text::DestroyQuestion), kAskStyle, castleQuestions[7], true);
    case kBuildFactory:
    case kBuildShortCastle:
    case kBuildLongCastle:
        return AskToBuildWeapon(*object, command);
    case kCampList:
        if (CCampListDlg* window = SceneWindow<CCampListDlg>())
        {
            window->SetCamp(siege.homeId);
            window->Show(true);
        }
        return;
    case kWorldWeapon:
        // Sub-stage 0 has nothing loaded, 1 and 3 count as busy, and 2 alone opens the weapon's
        // window.
        if (siege.subStage == 0)
            return Notice(Text::WorldWeaponEmpty);
        if (siege.subStage == 1 || siege.subStage == 3)
            return Notice(Text::WorldWeaponBusy);
        if (siege.subStage == 2)
            if (CWorldWeaponDlg* window = SceneWindow<CWorldWeaponDlg>())
            {
                window->SetCamp(siege.homeId);
                window->Show(true);
            }
        return;
    case kSiegeMaterial:
        // Material is accepted in sub-stage 0 only. Sub-stage 3 counts as done here, although the
        // weapon command above reports it as busy.
        if (siege.subStage == 0)
        {
            if (CSiegeMaterialDlg* window = SceneWindow<CSiegeMaterialDlg>())
            {
                window->SetCamp(siege.homeId);
                window->SetRequiredCount(CSiegeMaterialDlg::kLoadCount);
                window->Show(true);
            }
            return;
        }
        if (siege.subStage == 1)
            return Notice(Text::MaterialBusy);
        if (siege.subStage == 2 || siege.subStage == 3)
            return Notice(Text::MaterialDone);
        return;
    case kCampShopBuy:
    case kCampShopManage:
        if (CGameScene* scene = GetGameScene())
            scene->SetAllWindowsVisible(false);
        // The role is set before the stall request goes out: buying and managing send the same
        // request and differ only in this mode.
        if (CCampShopDlg* shop = SceneWindow<CCampShopDlg>())
            shop->SetMode(command == kCampShopManage ? CCampShopDlg::Mode::Manager : CCampShopDlg::Mode::Customer);
        RequestStallEnter(object->GetId());
        return;
    case kCastleInformation:
        if (CCastleInfoDlg* window = SceneWindow<CCastleInfoDlg>())
        {
            // Shop and mine camps set their tax mode, with the object's position, before the
            // window is shown. For other kinds the window is shown without touching the mode.
            if (siege.kindCode == kCampShopKind)
                window->SetCampTaxMode(object->GetPosition(), CCastleInfoDlg::kShopTax);
            else if (siege.kindCode == kMiningCampKind)
                window->SetCampTaxMode(object->GetPosition(), CCastleInfoDlg::kMineTax);
        }
        return ShowWindow<CCastleInfoDlg>();
    default:
        return;
    }
}

// Checks in turn the war state, the kind of the clicked object and the gold, and asks only when
// all three pass. Building goes on from the reply in slot 3.
void CGameProcess::AskToBuildWeapon(TAVCreature& object, int32_t command)
{
    using namespace PopupCommand;
    if (CWarState::GetInstance().GetWars()[kBuildWar].state != kBuildTime)
        return Notice(siegeui::kBuildTimeOverText);
    const uint16_t kinds[] = {kCastleTowerKind, kShortCastleWeaponKind, kLongCastleWeaponKind};
    // The three build commands must follow one another in the order of the kinds array, because
    // their distance from kBuildFactory is the index into it. A command one above kBuildFactory
    // picks the short castle weapon.
    const size_t choice = static_cast<size_t>(command - kBuildFactory);
    // Kept for the time of the reply, since the answer field does not tell which weapon was asked
    // about.
    questions.castleObjectParameter = kinds[choice];
    if (object.siege.kindCode != kCastleObjectKind)
        return RefusalLine(Text::NotAFactory);
    // The price is the maximum hit points of the weapon to be built. Gold equal to the price is
    // enough: at a price of 5000, a player with 5000 may build and one with 4999 is refused.
    const uint32_t price = GetMonsterMaxHP(kinds[choice]);
    if (price > GetGameData().status.character.gold)
        return RefusalLine(Text::TooPoorToBuild);
    // The weapon's name comes from three consecutive texts in the same order as the kinds: choice
    // 0 reads 4074, choice 2 reads 4076.
    AskAboutObject(FormatTableText(Text::BuildQuestion, TableText(4074 + static_cast<int>(choice)),
                                   FormatThousands(price), GetMonsterBuildInfo(kinds[choice])),
                   kAskStyle, questions.castleObject[3], true);
}
