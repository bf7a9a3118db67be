#include "client/core/CharacterCallbacks.h"
#include "client/core/CreatureIdRules.h"
#include "client/core/OwnCharacterRequests.h"
#include "client/core/RequestWrappers.h"
#include "client/core/SkillTargets.h"
#include "client/core/WorldServices.h"
#include "client/engine/effect/manager/EffectMgr.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/game/control/CharacterControl.h"
#include "client/game/control/ControlCallbacks.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureCallbacks.h"
#include "client/game/handlers/FightHandlers.h"
#include "client/game/handlers/WorldHandlers.h"
#include "client/game/link/GameLink.h"
#include "client/game/process/GameProcess.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemPos.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gamedata/slot/SlotItem.h"
#include "client/gui/text/TextTable.h"
#include "client/net/protocol/Command.h"
#include "client/scene/SceneMgr.h"
#include "common/base/File.h"
#include "common/base/FrameTimers.h"
#include "tests/client/core/world/WorldLinkFixture.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/TempFolder.h"

#include <algorithm>

namespace
{
constexpr uint16_t kDraught = 3001;

class WorldServices : public test::WorldLinkFixture
{
protected:
    // Puts the potion into the first inventory cell and returns it by reference. The reference is
    // taken before std::move hands the pointer over; moving the pointer leaves the object where it
    // is, so the reference holds as long as the inventory keeps the item.
    CSlotItem& AddDraught()
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(kDraught, ItemPos::Cell(ContainerKind::Inventory, 0, 0));
        EXPECT_TRUE(item);
        CSlotItem& added = *item;
        EXPECT_FALSE(game.status.AddInventoryItem(std::move(item), false));
        return added;
    }

    /// The x of each move that went out, in tenths of a metre.
    std::vector<int> SentMoveX()
    {
        Flush();
        std::vector<int> xs;
        for (const standin::Request& move : Requests(Command::CharMove))
        {
            const Bytes body = move.Body();
            // The coordinate is sent low byte first, and the shift binds before the bitwise or: D2
            // 04 becomes 0xD2 | 0x04 << 8 = 1234.
            xs.push_back(body[0] | body[1] << 8);
        }
        return xs;
    }
};

TEST_F(WorldServices, EveryCallbackSlotIsFilledOnceTheGameProcessExists)
{
    game.InstallCharacterCallbacks();
    InstallGameCallbacks(GetControlCallbacks());
    InstallFieldItemPickUp(GetControlCallbacks());
    const CreatureCallbacks& creature = GetCreatureCallbacks();
    EXPECT_TRUE(creature.getWeaponMotionType && creature.getWeaponTypeByItemName && creature.getCreatureTypeFromId &&
                creature.getRelationToOwnCharacter);
    const ControlCallbacks& control = GetControlCallbacks();
    // The table is pointers only, each of which must be set.
    const auto* slots = reinterpret_cast<void* const*>(&control);
    // Walks the struct as an array of pointers, which works only while it has no member of another
    // size. The slot number in the message counts from 1.
    for (size_t slot = 0; slot < sizeof(ControlCallbacks) / sizeof(void*); ++slot)
        EXPECT_NE(slots[slot], nullptr) << "control slot " << slot + 1;
    // Pins the size of the table, so adding or removing a callback fails here until the number is
    // changed too.
    EXPECT_EQ(sizeof(ControlCallbacks) / sizeof(void*), 28u);
}

TEST_F(WorldServices, AnOwnMoveGoesOutInTenthsOfAMetreAndRepeatsOnlyAfterASecond)
{
    // Without an own creature the call gives 0 and sends nothing; the first list read below would
    // otherwise hold one move more.
    EXPECT_EQ(SendOwnMove(1, 1, 0.0f, {12345.0f, 1000.0f, 500.0f}), 0) << "no own creature yet";
    MakeOwnCreature({12345.0f, 1000.0f, 500.0f});
    EXPECT_EQ(SendOwnMove(1, 1, 0.0f, {12345.0f, 1000.0f, 500.0f}), 1);
    // A repeat that is held back still returns 1, so the result does not tell whether a message
    // went out. Only the list of sent moves does.
    EXPECT_EQ(SendOwnMove(1, 1, 0.0f, {12345.0f, 1000.0f, 500.0f}), 1);
    clock.Advance(1000);
    EXPECT_EQ(SendOwnMove(1, 1, 0.0f, {12345.0f, 1000.0f, 500.0f}), 1);
    // Three accepted calls gave one message, since exactly 1000 ms after the first move the repeat
    // is still held back. 12345 units are 1234.5 tenths of a metre, and the fraction is dropped.
    EXPECT_EQ(SentMoveX(), (std::vector{1234}));
    // One more millisecond makes 1001 since the move that was sent, and the same move may go
    // again.
    clock.Advance(1);
    SendOwnMove(1, 1, 0.0f, {12345.0f, 1000.0f, 500.0f});
    // A different first argument makes this a new move, which goes out at once although the place
    // is the same and no time has passed.
    SendOwnMove(2, 1, 0.0f, {12345.0f, 1000.0f, 500.0f});
    EXPECT_EQ(SentMoveX(), (std::vector{1234, 1234, 1234}));
}

TEST_F(WorldServices, AMoveIntoStorageNeedsTwentyGoldPerLevelAndAnItem)
{
    CSlotItem& draught = AddDraught();
    // Level 10 sets the price at 10 * 20 = 200 gold, so 199 is the highest sum that must be
    // refused and 200 the lowest that is enough.
    game.status.character.profile.level = 10;
    game.status.character.gold = 199;
    const ItemPosWord storage = ItemPos::Cell(ContainerKind::Storage, 1, 0).word;
    // Each refusal returns 0 and sends nothing. The null item is tried with the same short purse,
    // so this call shows that null is tolerated, not which of the two checks comes first.
    EXPECT_EQ(RequestSplitItem(&draught, storage, 1), 0);
    EXPECT_EQ(RequestSplitItem(nullptr, storage, 1), 0);
    Flush();
    EXPECT_TRUE(Requests(Command::CharSplitItem).empty());

    game.status.character.gold = 200;
    EXPECT_EQ(RequestSplitItem(&draught, storage, 1), 1);
    // One move at a time, until a reply clears the mark.
    EXPECT_EQ(RequestSplitItem(&draught, storage, 1), 0);
    Flush();
    EXPECT_EQ(Requests(Command::CharSplitItem).size(), 1u);
}

TEST_F(WorldServices, FameAndPartySearchesKeepTheirIntervals)
{
    // Both calls return 1, yet only one request is counted below: for fame, a call inside the
    // interval reports success without sending.
    EXPECT_EQ(RequestFameInfo(), 1);
    EXPECT_EQ(RequestFameInfo(), 1);
    // This request answers differently from the fame one: 0 means it was sent, and a call that
    // comes too early returns 10000 instead.
    EXPECT_EQ(RequestPartyFind(), 0);
    EXPECT_EQ(RequestPartyFind(), 10000);
    // Of the two party commands tried, 11 leaves the search interval running and 1 ends it, so the
    // next search goes out without any time having passed. That makes two searches in all.
    RequestPartyCmd(0x55, 11);
    EXPECT_EQ(RequestPartyFind(), 10000);
    RequestPartyCmd(0x55, 1);
    EXPECT_EQ(RequestPartyFind(), 0);
    Flush();
    EXPECT_EQ(Requests(Command::CharFameInfo).size(), 1u);
    EXPECT_EQ(Requests(Command::CharPartyFind).size(), 2u);
    // The limits run at two milliseconds a tick.
    AdvanceRequestLimits(1500);
    // The 1500 ticks amount to 3000 ms, enough for the fame interval to be over, so this call does
    // send.
    EXPECT_EQ(RequestFameInfo(), 1);
    Flush();
    EXPECT_EQ(Requests(Command::CharFameInfo).size(), 2u);
}

// The flag byte holds firstFlag in bit 0, the level in bits 1 to 3, the grade in bits 4 to 6 and
// secondFlag in bit 7. The first case gives 1 + (5 << 1) + (2 << 4) + 0x80 = 0xAB. For skill
// 0x8105 the charge byte becomes 1 when the grade sent is 0, and stays 0 with grade 1; attack 3
// keeps its own charge level.
TEST_F(WorldServices, AnOwnAttackPacksItsRecordIntoTheFlagAndChargeBytes)
{
    struct Case
    {
        AttackRecord attack;
        std::string_view sent; ///< The attack word, the flag byte and the charge byte.
    };
    // In the fourth case level 9 is cut to 1 and grade 8 to 0, so the flag byte is 1 << 1 = 02.
    // The charge byte is 01 because the rule sees the cut grade 0; with the full grade 8 it would
    // be 00.
    const Case cases[] = {
        {{.attackId = 3, .firstFlag = true, .level = 5, .grade = 2, .secondFlag = true, .chargeLevel = 7},
         "03 00 AB 07"},
        {{.attackId = 0x8105}, "05 81 00 01"},
        {{.attackId = 0x8105, .grade = 1}, "05 81 10 00"},
        // Three bits of each go out, and the charge rule reads those.
        {{.attackId = 0x8105, .level = 9, .grade = 8}, "05 81 02 01"},
        {{.attackId = 3}, "03 00 00 00"},
    };
    MakeOwnCreature({1000.0f, 0.0f, 1000.0f});
    for (const Case& c : cases)
    {
        OwnAttack attack{.attackerPosition = {100.0f, 200.0f, 300.0f}, .attack = c.attack, .targets = {.count = 2}};
        // The point is set here because the cases leave it out. It is the same for each of them,
        // which lets the loop below compare it with one fixed text.
        attack.attack.targetPoint = {400.0f, 0.0f, 0.0f};
        attack.targets.ids = {0x80010001, 0x80010002};
        EXPECT_TRUE(SendOwnAttack(attack));
    }
    Flush();
    const std::vector<standin::Request> sent = Requests(Command::CharAttack);
    // Must stop the test on a mismatch, as the loop uses the index of a sent message to look up
    // its case.
    ASSERT_EQ(sent.size(), std::size(cases));
    for (size_t i = 0; i < sent.size(); ++i)
    {
        // The hex text takes three characters a byte, so byte n starts at 3 * n and n bytes fill 3
        // * n - 1 characters. Offset 60 with length 11 is therefore bytes 20 to 23.
        const std::string body = test::ToHex(sent[i].Body());
        EXPECT_EQ(body.substr(60, 11), cases[i].sent) << i;
        // Metres on the wire: the attacker at (1, 2, 3), the target point 4 m along x; then the two targets.
        EXPECT_EQ(body.substr(0, 35), "00 00 80 3F 00 00 00 40 00 00 40 40") << i;
        EXPECT_EQ(body.substr(72, 11), "00 00 80 40") << i;
        // Byte 36 is the number of targets, followed by the two ids with their low bytes first:
        // 0x80010001 reads 01 00 01 80. The zero after them is checked as well.
        EXPECT_EQ(body.substr(108, 29), "02 01 00 01 80 02 00 01 80 00") << i;
    }
}

TEST_F(WorldServices, ErasingTheSelectedToggleSkillSwitchesItOffFirst)
{
    constexpr uint16_t kBattleCry = 0x8105;
    MakeOwnCreature({1000.0f, 0.0f, 1000.0f});
    LearnedSkillBlock& block = game.status.learnedSkills;
    // The learned list and the skill slot are set up separately and have to agree on skill and
    // level, because erasing is expected to act on both the entry and the item made from it.
    block.entries[0] = {.skillId = kBattleCry, .grade = 0, .level = 1};
    block.learnedCount = 1;
    game.status.skillSlots[0] = CSlotItem::CreateSkill(kBattleCry, {0, 1}, ContainerKind::SkillList, 0);
    CSlotItem* skill = game.status.skillSlots[0].get();
    ASSERT_NE(skill, nullptr);
    ASSERT_EQ(skill->GetSkillType(), SkillType::Toggle);
    // The selection is a plain pointer to an item that the slot owns. Erasing the skill must clear
    // it, or it would point to a destroyed item.
    game.status.SetSelectedItem(skill);
    // Switches the skill on, which sends the first of the two attacks counted below and records
    // the skill in the request state.
    UpdateItemSkillToggle(skill);
    ASSERT_EQ(GetSkillRequestState().itemSkill, kBattleCry);

    // The last level goes: the entry and its selection go with it, and the toggle is switched off on the way.
    CGameEventHandler link;
    // The length word 1600 is 0x16 = 22, the size of the whole packet with its header. The skill
    // 0x8105 is written low byte first as 0581, and the two bytes after it, grade and level, are
    // 0.
    ASSERT_TRUE(ParseCharSkillErase(link, test::Hex("FF 18 1600 00*8 04030201 0581 00 00 0000")));
    EXPECT_EQ(game.status.GetSelectedItem(), nullptr);
    EXPECT_EQ(GetSkillRequestState().itemSkill, 0);
    Flush();
    const std::vector<standin::Request> attacks = Requests(Command::CharAttack);
    // Exactly two messages: one for switching on and one for switching off. Both carry level 1 in
    // the flag byte (1 << 1 = 02), so the off message must be built before the level is lost.
    ASSERT_EQ(attacks.size(), 2u);
    // The skill at body offset 20, then the flag byte and the value byte: on with the level, off with 0.
    EXPECT_EQ(test::ToHex(attacks[0].Body()).substr(60, 11), "05 81 02 01");
    EXPECT_EQ(test::ToHex(attacks[1].Body()).substr(60, 11), "05 81 02 00");
}

TEST_F(WorldServices, AGroundItemShowsOnceAndIsPickedUpOnlyWithinReach)
{
    // The 64-bit id carries both keys: the low half is the first key, 1, and the high half is the
    // second key, 2.
    const FieldItemRecord gold{.id = 0x0000000200000001, .prototypeId = -1, .x = 14180, .y = 0, .z = 14180, .count = 1};
    game.AddFieldItem(gold);
    // The same record arrives twice and must not make a second entry.
    game.AddFieldItem(gold);
    ASSERT_EQ(game.GetFieldItems().size(), 1u);
    // A copy, because the instance id is still needed after the entry has been removed from the
    // list.
    const FieldItem item = game.GetFieldItems()[0];
    EXPECT_EQ(item.firstKey, 1u);
    EXPECT_EQ(item.secondKey, 2u);
    EXPECT_GE(item.instanceId, 0);
    EXPECT_EQ(game.FindFieldItemByObject(item.instanceId), &game.GetFieldItems()[0]);

    // The reach is below 300 units, not up to it: at exactly 300 the item is refused, at 299 it is
    // taken.
    TAVCreature& own = MakeOwnCreature({item.position.x + 300.0f, item.position.y, item.position.z});
    EXPECT_FALSE(PickUpFieldItem(item.instanceId));
    own.SetPosition({item.position.x + 299.0f, item.position.y, item.position.z});
    EXPECT_TRUE(PickUpFieldItem(item.instanceId));
    Flush();
    // One request for two tries, so the refused try sent nothing. The item also stays listed until
    // RemoveFieldItem() is called; asking for it does not take it away.
    ASSERT_EQ(Requests(Command::CharPickUp).size(), 1u);

    // Both keys have to match. This pair shares only the second key with the item, so nothing is
    // removed.
    game.RemoveFieldItem(3, 2);
    EXPECT_EQ(game.GetFieldItems().size(), 1u);
    game.RemoveFieldItem(1, 2);
    EXPECT_TRUE(game.GetFieldItems().empty());
    EXPECT_EQ(game.FindFieldItemByObject(item.instanceId), nullptr);
}

TEST_F(WorldServices, TheWorldsClickPassLightsAndPicksUpOnlyAGroundItemWithinReach)
{
    CCharacterControl control;
    // The pass reads the control through this global pointer, which is set back to null at the end
    // because the control lives on this test's stack.
    SetCharacterControl(&control);
    CGameProcess process;
    const FieldItemRecord gold{.id = 0x0000000200000001, .prototypeId = -1, .x = 14180, .y = 0, .z = 14180, .count = 1};
    game.AddFieldItem(gold);
    const FieldItem item = game.GetFieldItems().at(0);
    TAVCreature& own = MakeOwnCreature({item.position.x + 300.0f, item.position.y, item.position.z});
    // Plays one frame: the keys given are down, any key left out is up, and the click pass runs
    // with neither mouse nor input taken yet.
    const auto frame = [&](std::initializer_list<int> keys) {
        InputSample sample;
        for (const int key : keys)
            sample.keys.set(static_cast<size_t>(key));
        CInputState::GetInstance().Update(sample);
        int mouseTaken = 0;
        int inputTaken = 0;
        process.HandleWorldClick(&mouseTaken, &inputTaken);
    };

    // At 300 units the item is out of reach: neither lit nor taken by E.
    frame({});
    // If this press were accepted, the count of pick-ups at the end would be 2 instead of 1.
    frame({'E'});
    EXPECT_EQ(process.targets.fieldItemCandidate, -1);
    // At 299 it is the candidate, and E picks it up wherever the cursor points.
    own.SetPosition({item.position.x + 299.0f, item.position.y, item.position.z});
    // The empty frame releases E, so that the next one is a fresh press, and lets the pass choose
    // its candidate at the new distance.
    frame({});
    EXPECT_EQ(process.targets.fieldItemCandidate, item.instanceId);
    frame({'E'});
    Flush();
    EXPECT_EQ(Requests(Command::CharPickUp).size(), 1u);
    SetCharacterControl(nullptr);
}

TEST_F(WorldServices, AFrozenCharacterOnlyReportsWhereItIsFourTimesASecond)
{
    CCharacterControl control;
    SetCharacterControl(&control);
    control.Init();
    CGameProcess process;
    TAVCreature& own = MakeOwnCreature({14180.0f, 1000.0f, 14180.0f});
    control.freeCamera.on = true;
    // The frame clock is restarted and read once before the loop, so that the first frame measures
    // its own 50 ms and not the time spent on the set-up.
    ResetFrameClock();
    UpdateFrameTimers();
    // 40 frames of 50 ms make 2000 ms, and at four reports a second that is 8. The bounds of 7 and
    // 9 leave room for one report at either end of the span.
    for (int frame = 0; frame < 40; ++frame)
    {
        // A new place each frame, so that no report is held back as a repeat.
        own.SetPosition({14180.0f + static_cast<float>(frame) * 10.0f, 1000.0f, 14180.0f});
        clock.Advance(50);
        UpdateFrameTimers();
        int mouseTaken = 0;
        int inputTaken = 0;
        process.HandleWorldClick(&mouseTaken, &inputTaken);
    }
    Flush();
    // Two seconds.
    const size_t reports = Requests(Command::CharMove).size();
    EXPECT_GE(reports, 7u);
    EXPECT_LE(reports, 9u);
    SetCharacterControl(nullptr);
}

TEST_F(WorldServices, AKeypadMacroSendsItsLineAndStartsTheCooldown)
{
    const std::string install = test::SampleInstall();
    ASSERT_TRUE(LoadTextTable(JoinPath(install, "Language\\ENG\\Script.mcf"), JoinPath(install, "KEYMSG.txt")));
    CCharacterControl control;
    SetCharacterControl(&control);
    CGameProcess process;
    MakeOwnCreature({14180.0f, 1000.0f, 14180.0f});
    // The key is up in the first sample and down in the second, so the handler sees a press that
    // has just begun.
    for (const bool down : {false, true})
    {
        InputSample sample;
        sample.keys.set(VK_NUMPAD1, down);
        CInputState::GetInstance().Update(sample);
    }
    process.HandleMacroKeys();
    Flush();
    const std::vector<standin::Request> chat = Requests(Command::CharChat);
    ASSERT_EQ(chat.size(), 1u);
    const Bytes body = chat[0].Body();
    const std::string line = TableText(581);
    // An empty line would be found in any message with a body, which would make the search below
    // prove nothing.
    ASSERT_FALSE(line.empty());
    EXPECT_NE(std::search(body.begin(), body.end(), line.begin(), line.end()), body.end());
    // The countdown starts with the line that was sent, at its full 5000.
    EXPECT_EQ(game.countdowns.macro, 5000);
    SetCharacterControl(nullptr);
    UnloadTextTable();
}

TEST_F(WorldServices, TheNameModeCyclesThroughFourSteps)
{
    TAVCreature* player = creatures.AddCreatureData(0x200, {}).creature;
    TAVCreature* monster = creatures.AddCreatureData(0x80010001, {}).creature;
    ASSERT_TRUE(player && monster);
    struct Step
    {
        int mode;
        uint8_t player, monster;
    };
    // The first call leads to mode 1, so the cycle starts from 0. Mode 1 marks players only, 2
    // monsters only, 3 neither, and the fourth call comes back to 0 with both marked.
    for (const Step& step : {Step{1, 1, 0}, Step{2, 0, 1}, Step{3, 0, 0}, Step{0, 1, 1}})
    {
        game.CycleNameDisplayMode();
        EXPECT_EQ(game.display.nameMode, step.mode);
        EXPECT_EQ(player->marks.nameMark, step.player) << step.mode;
        EXPECT_EQ(monster->marks.nameMark, step.monster) << step.mode;
    }
}

// Compares the two ways to tell a creature's kind from its id. Id 0x50000100 has both the bit of
// 0x40000100 and that of 0x10000100: the bit rule answers with the first, Npc, and the table rule
// with the second, SiegeObject. 0x80000FA1 is a structure monster to the bit rule but a plain
// monster to the table rule.
TEST(CreatureKinds, TheTwoKindRulesDifferOnlyWhereTheirBitsMeet)
{
    struct Case
    {
        uint32_t id;
        CreatureKind byBits, byTable;
    };
    for (const Case& c : {Case{0x00000100, CreatureKind::Player, CreatureKind::Player},
                          Case{0x40000100, CreatureKind::Npc, CreatureKind::Npc},
                          Case{0x10000100, CreatureKind::SiegeObject, CreatureKind::SiegeObject},
                          Case{0x50000100, CreatureKind::Npc, CreatureKind::SiegeObject},
                          Case{0xA0000100, CreatureKind::ThirdKind, CreatureKind::ThirdKind},
                          Case{0x80000FA1, CreatureKind::StructureMonster, CreatureKind::Monster}})
    {
        EXPECT_EQ(GetCreatureKindFromIdBits(c.id), c.byBits) << std::hex << c.id;
        EXPECT_EQ(GetCreatureTypeFromId(c.id), c.byTable) << std::hex << c.id;
    }
}

TEST(OwnStatus, TheEnchantTimersCountDownTheLastStatusEffectToo)
{
    CGameData game;
    SetGameData(&game);
    // 76 is the last index, so a loop that ends one place early would leave the 40 seconds
    // untouched. The level has to survive the tick, since 39 seconds remain.
    game.status.effectLevels[76] = 3;
    game.status.effectSeconds[76] = 40;
    game.TickEnchantTimers();
    EXPECT_EQ(game.status.effectSeconds[76], 39);
    EXPECT_EQ(game.status.effectLevels[76], 3);
    SetGameData(nullptr);
}
} // namespace

namespace
{
class ZoneMoves : public test::WorldLinkFixture
{
protected:
    /// Reply 90 with five channel values and a zone.
    void ReceiveMoveZone(const std::string& channels, const std::string& zone)
    {
        // The header is two bytes of type and command (5A is 90), two of length and eight of
        // zeros. The length can be filled in only once the texts are joined.
        Bytes packet = test::Hex("FF 5A 0000 00*8 " + channels + " " + zone);
        packet[2] = static_cast<uint8_t>(packet.size());
        // The high byte of the length word carries 0xC0 in its top bits. The packet is 23 bytes
        // long, so the length itself adds nothing to this byte.
        packet[3] = 0xC0;
        CGameEventHandler link;
        ParseCharMoveZone(link, packet);
    }

    /// The zone and channel of each request 41.
    std::vector<std::string> ServerZoneRequests()
    {
        Flush();
        std::vector<std::string> sent;
        for (const standin::Request& request : Requests(Command::CharServerZone))
            sent.push_back(test::ToHex(request.Body()));
        return sent;
    }
};

// Covers four replies: one open channel, a zone with a single channel, no open channel, and two
// open ones. Only the first two may send a request.
TEST_F(ZoneMoves, ASingleOpenChannelIsEnteredAtOnceAndNoneChangesNothing)
{
    ReceiveMoveZone("0000 0000 0700 0000 0000", "03");
    EXPECT_EQ(game.phase, GamePhase::ChannelChoice);
    // Zone 16 has one channel only, whatever the server reports.
    ReceiveMoveZone("0000 0000 0700 0000 0000", "10");
    // The channel comes first, counted from 0, and the zone last. The third of the five values is
    // the open one, hence 02; zone 0x10 = 16 gets channel 0 although the reply again opens only
    // the third.
    EXPECT_EQ(ServerZoneRequests(), (std::vector<std::string>{"02 00 03", "00 00 10"}));

    game.phase = GamePhase::World;
    ReceiveMoveZone("0000 0000 0000 0000 0000", "03");
    EXPECT_EQ(game.phase, GamePhase::World);
    // With the first and the third channel open there is a choice to make. The number of open
    // channels is stored, but no request goes out and the phase stays as it was.
    ReceiveMoveZone("0100 0000 0700 0000 0000", "03");
    EXPECT_EQ(game.phase, GamePhase::World);
    EXPECT_EQ(network.zone.openChannels, 2);
    EXPECT_EQ(ServerZoneRequests().size(), 2u);
}
} // namespace

namespace
{
class KeySwitches : public test::WorldLinkFixture
{
protected:
    // Gives the own creature a mount in equipment slot 13 and creates the game process that holds
    // the weapon swap state.
    KeySwitches()
    {
        game.account.nationChosen = true;
        game.CreateGameProcess(0);
        MakeOwnCreature(test::kSampleVillage);
        constexpr uint16_t kHorse = 6201;
        game.status.SetEquipItem(13, CSlotItem::CreateFromProtoID(kHorse, ItemPos::Slot(ContainerKind::Equipment, 13)),
                                 false);
        // The toggle time starts at 0, so the first press must come more than two seconds into the run.
        clock.Advance(3000);
    }

    // Runs before the base fixture is taken down, so the game process goes while the game, the
    // creatures and the network are still there.
    ~KeySwitches() override { game.DestroyGameProcess(); }

    /// One frame with the key down, then one with it up.
    void Press(uint8_t key, const std::function<void()>& step)
    {
        // The step runs in both frames, as it would in the game loop. The frame with the key up is
        // needed so that the next Press() starts from a released key.
        InputSample down;
        down.keys.set(key);
        CInputState::GetInstance().Update(down);
        step();
        CInputState::GetInstance().Update(InputSample{});
        step();
    }

    std::vector<std::string> StatusFlags()
    {
        Flush();
        std::vector<std::string> sent;
        for (const standin::Request& request : Requests(Command::CharStatusFlag))
            sent.push_back(test::ToHex(request.Body()));
        return sent;
    }
};

// The presses come at 0, 1500 and 2100 ms after the first. The second is ignored and the third
// counts, so the two seconds run from the last toggle and an ignored press does not start them
// again.
TEST_F(KeySwitches, PTwiceWithinTwoSecondsTogglesRidingOnce)
{
    const auto ride = [&] { game.ToggleRidingByKey(); };
    CEffectMgr& effects = GetEffectMgr();
    const int32_t world = effects.GetWorldEffectCount();
    const int32_t screen = effects.GetScriptEffectCount();
    Press('P', ride);
    EXPECT_TRUE(game.status.riding);
    EXPECT_EQ(effects.GetWorldEffectCount(), world + 1) << "the mount's effect stands at the rider";
    EXPECT_EQ(effects.GetScriptEffectCount(), screen);
    clock.Advance(1500);
    Press('P', ride);
    EXPECT_TRUE(game.status.riding);
    clock.Advance(600);
    Press('P', ride);
    EXPECT_FALSE(game.status.riding);
    // Two messages for three presses: mounting and dismounting are each reported, the ignored
    // press is not.
    EXPECT_EQ(StatusFlags().size(), 2u);
}

TEST_F(KeySwitches, QSwitchesTheWeaponSetOfHumansOnly)
{
    Press('Q', SwitchWeaponSetByKey);
    EXPECT_EQ(game.status.weaponSet, 1);
    const std::vector<std::string> sent = StatusFlags();
    ASSERT_EQ(sent.size(), 1u);

    // Makes the swap ready again, so that the changed race is the only reason left for the second
    // press to do nothing.
    game.GetGameProcess()->weaponSwap.swapReady = true;
    game.status.character.profile.race = 1;
    Press('Q', SwitchWeaponSetByKey);
    EXPECT_EQ(game.status.weaponSet, 1);
    EXPECT_EQ(StatusFlags().size(), 1u);
}
} // namespace

namespace
{
/// The game link of the client itself, opened on the stand-in's game server with the sample account's first character.
/// Without a game process the storage reply cannot enter the world; that takes the whole client.
class Entry : public test::UnlinkedWorldFixture
{
protected:
    // The character id is put into the selected slot by hand, because the game link is opened
    // directly, without the login and character choice that come before it.
    Entry() : UnlinkedWorldFixture(standin::CResponders::AllFeatures())
    {
        SetSceneMgr(&scenes);
        network.account.accountId = 1001;
        game.characterSelect.slots[0].profile.id = 5001;
        game.characterSelect.selectedSlot = 0;
    }

    ~Entry() override
    {
        // The game's own link closes while the scenes are still there.
        CClientSocket::DestroyInstance();
        SetSceneMgr(nullptr);
    }

    // The socket is updated before each look at the condition, since replies are handled only
    // inside that call. A wait without it would never see them.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        return test::WaitUntil([&] {
            socket.Update();
            return condition();
        });
    }

    // Destroyed before the base fixture's own parts, which is why the destructor above closes the
    // link and clears the global pointer itself instead of leaving that to the base.
    CSceneMgr scenes;
};

TEST_F(Entry, TheGameLinkLogsInAndThePulsesBringTheOtherPlayerAndTheWolves)
{
    ASSERT_TRUE(
        socket.Connect(test::LoopbackAddress().c_str(), PortOf(standin::Service::Game), CreateGameEventHandler()));
    // The login reply has to be in before the name and the spawn position can be read. Stopping
    // here also puts the number of logins and the last error into the message.
    ASSERT_TRUE(PumpUntil([&] { return network.ownCharacterId == 5001; }))
        << server.Requests(Command::CharLogin).size() << " logins, error " << network.lastError;
    EXPECT_EQ(game.status.character.profile.name, "Rowan");
    EXPECT_EQ(game.own.spawnPosition, (CVector3{141800.0f, 1200.0f, 141800.0f}));
    ASSERT_TRUE(PumpUntil([&] { return creatures.GetCreature(6001) != nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return creatures.GetCreature(0x80010001) != nullptr; }));
    ASSERT_NE(creatures.GetCharDataMgr().GetCharData(6001), nullptr);
    EXPECT_EQ(creatures.GetCharDataMgr().GetCharData(6001)->name, "Maren");
}
} // namespace

namespace
{
class SkillTargets : public test::WorldLinkFixture
{
protected:
    // The fixture owns the skill item, and the selection only points to it.
    SkillTargets()
    {
        MakeOwnCreature(test::kSampleVillage);
        constexpr uint16_t kPowerStrike = 0x8102;
        m_skill = CSlotItem::CreateSkill(kPowerStrike, {0, 1}, ContainerKind::SkillList, 0);
        EXPECT_TRUE(m_skill);
        game.status.SetSelectedItem(m_skill.get());
    }

    // The body of a destructor runs before the members go, so the selection is cleared while
    // m_skill still exists.
    ~SkillTargets() override { game.status.SetSelectedItem(nullptr); }

    /// F(key) held in this frame.
    static void Hold(int key)
    {
        InputSample sample;
        // On Windows the function keys have consecutive codes from VK_F1 = 112, so F1 is 111 + 1.
        // The sample holds no other key.
        sample.keys.set(111 + key);
        CInputState::GetInstance().Update(sample);
    }

    SlotPtr m_skill;
};

TEST_F(SkillTargets, TheFunctionKeysChooseThePresentPartyMembersInTurn)
{
    int32_t target = 0;
    game.input.targetKey = 1;
    Hold(1);
    EXPECT_FALSE(game.GetKeyedPartyTarget(&target)) << "no party";
    // A failed look-up writes -1 instead of leaving the target at the 0 it had before.
    EXPECT_EQ(target, -1);

    // The own character, A who is away, then B and C.
    for (const CreatureId member : {kOwnId, CreatureId{0xA}, CreatureId{0xB}, CreatureId{0xC}})
        game.status.AddPartyMember(member, {}, "member");
    // The mark is what makes a member present. A is left without it and is skipped without using
    // up a key, so F2 means B and F3 means C, while F4 finds nobody.
    for (PartyMember& member : game.status.GetPartyMembers())
        member.marked = member.id != 0xA;
    struct Case
    {
        int key;
        int32_t chosen;
    };
    for (const Case& c : {Case{1, static_cast<int32_t>(kOwnId)}, Case{2, 0xB}, Case{3, 0xC}, Case{4, -1}})
    {
        game.input.targetKey = c.key;
        Hold(c.key);
        EXPECT_EQ(game.GetKeyedPartyTarget(&target), c.chosen != -1) << "F" << c.key;
        EXPECT_EQ(target, c.chosen) << "F" << c.key;
    }
}

TEST_F(SkillTargets, APartySkillAimsAtTheOwnCharacterWithoutPicking)
{
    // Kinds 8 and 11 give the own character straight away, whatever the screen point and the
    // range.
    for (const int32_t kind : {8, 11})
        EXPECT_EQ(game.PickSkillTarget({400, 300}, kind, 1000.0f), static_cast<int32_t>(kOwnId)) << kind;
    EXPECT_EQ(game.PickSkillTarget({400, 300}, 3, 100.0f), static_cast<int32_t>(kOwnId));
    EXPECT_EQ(GetRelationToOwnCharacter(kOwnId), 2);
}
} // namespace

namespace
{
TEST_F(ZoneMoves, ARefusedServerMoveDuringTheChannelChoiceReturnsToTheWorld)
{
    CSceneMgr scenes;
    SetSceneMgr(&scenes);
    struct Case
    {
        GamePhase before, after;
    };
    // Starts from both phases: the refusal leads the channel choice back to the world and leaves a
    // game already in the world there.
    for (const Case& c : {Case{GamePhase::ChannelChoice, GamePhase::World}, Case{GamePhase::World, GamePhase::World}})
    {
        game.phase = c.before;
        // The command byte 29 is 41, and the word 0400 at offset 8 is error 4, low byte first. The
        // other packets built here have zeros at that place, which is how they report success.
        Bytes packet = test::Hex("FF 29 0000 00000000 0400 0000 00*20");
        packet[2] = static_cast<uint8_t>(packet.size());
        packet[3] = 0xC0;
        CGameEventHandler link;
        ParseCharServerZone(link, packet);
        EXPECT_EQ(network.lastError, 4);
        EXPECT_EQ(game.phase, c.after);
        EXPECT_FALSE(game.characterSelect.handOver) << "no hand-over";
    }
    SetSceneMgr(nullptr);
}
} // namespace

namespace
{
using QuickSlotsAtLogin = test::WorldLinkFixture;

// Three slots are bad but one removal is expected, so the report stops after the first. The good
// fourth slot must still be filled, which shows that a bad slot does not end the reading.
TEST_F(QuickSlotsAtLogin, OnlyTheFirstSlotThatCannotBeShownIsReportedForRemoval)
{
    // Section 3 alone: the first three quick slots name a skill that no table holds, the fourth a known potion.
    const std::string sizes = "0000 0000 0000 6400 0000*6";
    // Each entry has five bytes, with the item number in the last two, low byte first: B90B is
    // 0x0BB9 = 3001, the draught. Four entries and 80 zeros make 100 bytes, the 6400 in the table
    // of sizes; a change to one needs a change to the other.
    const std::string slots = "01 00 01 FF8F  01 00 01 FF8F  01 00 01 FF8F  02 00 00 B90B  00*80";
    Bytes packet = test::Hex("FF 08 0000 00*8 00*36 11111111 22222222 00 00 00 00*5 " + sizes +
                             " 00000000 00000000 00000000 " + slots);
    packet[2] = static_cast<uint8_t>(packet.size());
    // The length is split over two bytes, with 0xC0 added to the high one. The shift binds before
    // the bitwise or, so the upper part of the size is kept if the packet grows past 255 bytes.
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    CGameEventHandler link;
    ParseCharLogin(link, packet);
    EXPECT_EQ(network.lastError, 0);

    Flush();
    const std::vector<standin::Request> sent = Requests(Command::CharQuickSlotMove);
    ASSERT_EQ(sent.size(), 1u);
    // From quick slot 0 (kind 3) to nowhere (kind 0, index 0), count 1, the unknown skill, grade and count 0.
    EXPECT_EQ(test::ToHex(sent[0].Body()), "03 00 00 00 01 FF 8F 00 00");
    EXPECT_EQ(game.status.GetQuickSlot(0), nullptr);
    ASSERT_NE(game.status.GetQuickSlot(3), nullptr);
    EXPECT_EQ(game.status.GetQuickSlot(3)->GetProtoID(), kDraught);
}
} // namespace

namespace
{
TEST_F(KeySwitches, QDuringAnAttackWaitsForItsEndAndSwitchesOnce)
{
    TAVCreature& own = *creatures.GetControlledCreature();
    own.SetModelName("PC_MAN.GCMDS");
    ASSERT_NE(creatures.LoadCreatureModel(own), nullptr);
    constexpr uint32_t kAttack = 2;
    // A value other than 0 in the upper channel stands for the attack still being played. The
    // press is then only noted in swapPending, and the set stays 0.
    own.channels.upper = kAttack;
    Press('Q', SwitchWeaponSetByKey);
    EXPECT_EQ(game.status.weaponSet, 0);
    EXPECT_TRUE(game.GetGameProcess()->weaponSwap.swapPending);
    // The used press is not seen again while the key stays down.
    InputSample held;
    held.keys.set('Q');
    CInputState::GetInstance().Update(held);
    // Forgetting a key must not make it look released, or the next sample with the key still down
    // would count as a new press and switch the weapons a second time.
    CInputState::GetInstance().ForgetKey('Q');
    CInputState::GetInstance().Update(held);
    EXPECT_FALSE(CInputState::GetInstance().IsKeyDownEdge('Q'));
    CInputState::GetInstance().Update(InputSample{});

    own.channels.upper = 0;
    // No key is down any more, so the noted press alone causes this switch. The call after it
    // finds nothing pending and changes nothing, which leaves one status message in all.
    SwitchWeaponSetByKey();
    EXPECT_EQ(game.status.weaponSet, 1);
    EXPECT_FALSE(game.GetGameProcess()->weaponSwap.swapPending);
    SwitchWeaponSetByKey();
    EXPECT_EQ(game.status.weaponSet, 1);
    EXPECT_EQ(StatusFlags().size(), 1u);
}
} // namespace

namespace
{
TEST_F(SkillTargets, ADuelMakesAPlayerAFoeAndASummonedCreatureStandsAsItsMaster)
{
    CRelationRules::GetInstance().Init();
    CRelationRules::GetInstance().SetMode(RelationMode::Homeland);
    CCharacterControl control;
    SetCharacterControl(&control);
    constexpr CreatureId kPlayer = 0x777;
    constexpr CreatureId kSummoned = 0xA0000001;
    ASSERT_NE(creatures.AddCreatureData(kPlayer, test::kSampleVillage).creature, nullptr);
    ASSERT_NE(creatures.AddCreatureData(kSummoned, test::kSampleVillage).creature, nullptr);
    CharData* summoned = creatures.GetCharDataMgr().GetCharData(kSummoned);
    ASSERT_NE(summoned, nullptr);
    // Ties the summoned creature to the player. Its relation is taken from this owner, so it is
    // never entered as a duel target itself.
    summoned->ownerId = static_cast<int32_t>(kPlayer);

    EXPECT_EQ(GetRelationToOwnCharacter(kPlayer), 2);
    EXPECT_EQ(GetRelationToOwnCharacter(kSummoned), 2);
    // Only the player is added, and the relations are read after the commit. Both then change from
    // 2 to 0, the creature by way of its owner.
    control.AddDuelTarget(static_cast<int32_t>(kPlayer), CCharacterControl::kDuelOpponent);
    control.CommitDuelTargets();
    EXPECT_EQ(GetRelationToOwnCharacter(kPlayer), 0);
    EXPECT_EQ(GetRelationToOwnCharacter(kSummoned), 0);

    SetCharacterControl(nullptr);
    // The rules are a shared instance. Removing it keeps the mode set here from reaching a later
    // test.
    CRelationRules::DestroyInstance();
}
} // namespace

namespace
{
TEST(Tips, EachLineIsATipThatKeepsItsEndAndALongLineIsCutAt259Characters)
{
    CGameData game;
    test::CTempFolder folder;
    // 300 characters and the line end give two tips: the first 259 characters without a line end,
    // then the other 41 with it. The last line has none in the file and gets none.
    const std::string longLine(300, 'x');
    folder.Write("Tip.dat", "Rest often.\n" + longLine + "\nLast");
    game.LoadTips(folder.Path());
    const std::vector<std::string> expected{"Rest often.\n", longLine.substr(0, 259), longLine.substr(259) + "\n",
                                            "Last"};
    EXPECT_EQ(game.GetTips(), expected);
    game.FreeTips();
    EXPECT_TRUE(game.GetTips().empty());

    // A folder that does not exist leaves the list empty rather than failing.
    game.LoadTips(folder.Path("missing"));
    EXPECT_TRUE(game.GetTips().empty());
    game.LoadTips(test::SampleInstall());
    EXPECT_GE(game.GetTips().size(), 3u);
}
} // namespace
