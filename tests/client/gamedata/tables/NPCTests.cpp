/*
 * Runs small NPC scripts through the manager and checks what they leave behind: the NPCs' data,
 * who is visible on which server, which quests they offer and what their shops hold. Load puts the
 * native declarations in front of a script, writes it to a file and has the manager read it for
 * one zone. The manager is a singleton, and loading again replaces its NPCs. Quests have to be
 * registered before a script refers to them, and item tables before a shop is built.
 */
#include "client/gamedata/item/Equipment.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "tests/client/gamedata/tables/TablesTest.h"

namespace
{
using testing::ElementsAre;

// The declarations give the script the signatures of the natives it calls. Plain is a helper
// written in the script language itself; it puts the NPC into zone 8, which is also the zone Load
// asks for by default.
constexpr std::string_view kNatives = R"(
void NPCDisplay(int, int, bool, bool, bool); void SetNPC(int, int, int, bool, string, string);
void SetPosition(int, float, float, float, float); void AddWords(int, string); void AddDialog(int, int, int, string);
void AddItem(int, int, int, int, int); void AddZoneMove(int, int, float, float, float); void AddQuest(int, int);
void AddDailyQuest(int, int); void SetDropGrade(int, int, int, int, int, int, int);
void SetDropBase(int, int, int, int, int, int, int); void AddQuestWords(int, int, string);
void AddPopup(int, int, int, string, int, int, int); void AddPopupGuild(int, int, int, string, int, int, int);
void AddPopupFame(int, int, int, string, int, int, int); void AddPopupAbility(int, int, int, string, int, int, int);
void SetNPCAttribute(int, int, int);
void Plain(int id) { SetNPC(8, id, 0, false, "", ""); }
)";

class NPCTest : public TablesTest
{
protected:
    void Load(std::string_view script, int32_t zone = 8)
    {
        EXPECT_TRUE(NPCs().Load(m_folder.Write("npcs.dat", std::string(kNatives) + std::string(script)), zone));
    }

    static CNPCMgr& NPCs() { return CNPCMgr::GetInstance(); }

    // The manager keeps the place in the walk itself, as GetNextNPC takes no argument, so two
    // walks cannot be interleaved. An id is listed only if the walk and the lookup both yield the
    // NPC.
    static std::vector<CreatureId> Visible()
    {
        std::vector<CreatureId> ids;
        for (const CNPCInfo* npc = NPCs().GetFirstNPC(); npc; npc = NPCs().GetNextNPC())
        {
            if (NPCs().FindNPC(npc->id))
                ids.push_back(npc->id);
        }
        return ids;
    }
};

TEST_F(NPCTest, NativesFillTheNPC)
{
    // These come first because AddQuest drops a quest that is not registered: 99 is missing from
    // the NPC's list, while 5 and the daily quest 6 are in it.
    CQuestMgr::GetInstance().Add({.id = 5});
    CQuestMgr::GetInstance().Add({.id = 6});
    Load(R"(
        SetNPC(8, 1, 0x40003000, true, "m.GCMDS", "Marta"); SetNPC(8, 1, 0, false, "", "again");
        SetPosition(1, 1.0, 2.0, 3.0, 4.0); SetPosition(2, 0.0, 0.0, 0.0, 0.0); SetNPCAttribute(1, 3, 4);
        AddDialog(1, 2, 1, "two"); AddWords(1, "hello"); AddWords(1, "later");
        AddZoneMove(1, 3, 0.0, 0.0, 0.0); AddZoneMove(1, 4, 5.0, 6.0, 7.0);
        AddQuest(1, 5); AddQuest(1, 99); AddDailyQuest(1, 6);
        AddQuestWords(1, 5, ""); AddQuestWords(1, 5, "kept"); AddQuestWords(1, 5, "late");
        AddPopup(1, 401, 11, "p", 1, 2, 3); AddPopupGuild(1, 402, 12, "g", 1, 2, 3);
        AddPopupFame(1, 403, 13, "f", 1, 2, 3); AddPopupAbility(1, 404, 14, "a", 1, 2, 3);)");
    // The second SetNPC for id 1 adds nothing and changes nothing, and a position for the unknown
    // NPC 2 is ignored.
    ASSERT_EQ(NPCs().GetNPCs().size(), 1u);
    const CNPCInfo& npc = *NPCs().FindNPC(1);
    EXPECT_EQ(std::tuple(npc.modelFile, npc.name, npc.belongsToCamp, npc.campKey, npc.mapIcon, npc.secondAttribute),
              std::tuple("m.GCMDS", "Marta", true, 3u, 3, 4));
    // The script's direction of 1.0 is stored with half a turn added: 1 + 3.1415927.
    EXPECT_FLOAT_EQ(npc.direction, 4.1415927f);
    EXPECT_EQ(npc.position, (CVector3{2, 3, 4}));
    EXPECT_EQ(*npc.GetWords() + *npc.FindText(2), "hellotwo");
    EXPECT_EQ(npc.FindText(1), nullptr);
    // Zone moves are numbered from 0 in the order they are added, so the second one has number 1.
    const NPCZoneMove& move = npc.zoneMoves.at(1);
    EXPECT_EQ(std::tuple(move.number, move.zone, move.position), std::tuple(1, 4, CVector3{5, 6, 7}));
    EXPECT_THAT(npc.quests, ElementsAre(5, 6));
    // An empty text does not claim the place, so "kept" still gets in after it; "late" then finds
    // the place taken.
    EXPECT_THAT(npc.questWords, ElementsAre(testing::Pair(5, "kept")));
    const std::vector<NPCPopup> popups = {{401, 11, "p", 1, 2, 0, 3},
                                          {402, 12, "g", 1, 2, 3, 0xFF0FFF, 0, 0, true},
                                          {403, 13, "f", 1, 0, 2, 3},
                                          {404, 14, "a", 0, 0, 0, 3, 1, 2}};
    EXPECT_EQ(npc.popups, popups);
}

TEST_F(NPCTest, EachLoadKeepsOneZoneAndSiegeNPCsAnswerToTheirNumber)
{
    const std::string_view script =
        R"(Plain(0x50000007); Plain(0x70000007); Plain(0x40000008); SetNPC(9, 3, 0, false, "", "");)";
    Load(script);
    // The lookup with 0x80000007 finds the NPC whose id is 0x70000007, although 0x50000007 ends in
    // the same number. The bare 7 finds neither.
    EXPECT_EQ(NPCs().FindNPC(0x80000007)->id, 0x70000007u);
    EXPECT_EQ(NPCs().FindNPC(0x80000008), nullptr);
    EXPECT_EQ(NPCs().FindNPC(7), nullptr);

    // The same script now yields only its zone 9 entry, and nothing of the first load can be found
    // any more.
    Load(script, 9);
    EXPECT_THAT(Visible(), ElementsAre(3));
    EXPECT_EQ(NPCs().FindNPC(0x80000007), nullptr);
}

TEST_F(NPCTest, VisibilityFollowsTheServer)
{
    Load(R"(
        Plain(1); NPCDisplay(1, 3, true, true, true);
        NPCDisplay(2, 1, true, false, false); Plain(2);
        NPCDisplay(3, 0, false, true, false); Plain(3); AddWords(3, "unheard");
        NPCDisplay(4, 2, false, false, true); Plain(4);
        NPCDisplay(5, 3, true, true, true); Plain(5);
        Plain(6); AddZoneMove(6, 17, 0.0, 0.0, 0.0);)");
    // NPC 3 is hidden when the script runs, so its words are dropped, yet it keeps its place in
    // the list. NPCs 1 and 5 have equal display settings, but those of NPC 1 come after it was
    // created and have no effect, while NPC 5 stays hidden in all the cases below.
    EXPECT_TRUE(NPCs().GetNPCs()[2].dialogs.empty());

    const std::pair<ServerProfile, std::vector<CreatureId>> cases[] = {
        {{}, {1, 2, 6}},
        {{.featureMask = 0}, {1, 2}},
        {{.serviceType = 1}, {1, 6}},
        {{.serverType = ServerType::Normal}, {1, 3, 6}},
        {{.serverType = ServerType::BattleGround}, {}},
        {{.serviceType = 1, .serverType = ServerType::Normal, .region = 24}, {1, 4, 6}},
    };
    for (const auto& row : cases)
    {
        // The profile is swapped without loading again, so visibility has to be worked out at each
        // question and not stored with the NPC.
        GetServerProfile() = row.first;
        EXPECT_EQ(Visible(), row.second) << &row - cases;
    }
}

TEST_F(NPCTest, QuestsAreOfferedByRotationUnlessHidden)
{
    CNPCInfo npc;
    npc.quests = {1, 2, 3, 3584, 3586, 3588, 3589, 3840, 3845, 4096};
    for (const uint16_t id : npc.quests)
        CQuestMgr::GetInstance().Add({.id = id, .minLevel = 10, .maxLevel = 20, .classMask = 1, .hidden = id == 2});

    const uint16_t running[] = {3};
    const QuestCandidate candidate{.level = 10, .classId = 1, .running = running};
    // Quest 2 is left out as hidden and 3 as already running. Quests 1 and 4096 are offered under
    // both rotations, while 3840 gives way to 3845 when the two numbers change from 0, 0 to 1, 2.
    EXPECT_THAT(npc.GetAvailableQuests(candidate, 0, 0), ElementsAre(1, 3584, 3840, 4096));
    EXPECT_THAT(npc.GetAvailableQuests(candidate, 1, 2), ElementsAre(1, 3584, 3586, 3588, 3845, 4096));
    EXPECT_THAT(npc.GetAvailableQuests({.level = 21, .classId = 1}, 1, 2), testing::IsEmpty());
}

TEST_F(NPCTest, TheShopHoldsBoundedGoodsAndRollsThemAfresh)
{
    UseTables("item 1 Potion type=POTION\n"
              "item 2 Sword type=ONEHANDED_SWORD level=20 count=100,100 MinDamage=10 MaxDamage=20\n");
    Load(R"(
        Plain(1); AddItem(1, 1, 2, 3, 2); AddItem(1, 0, 0, 0, 2); AddItem(1, 1, 2, 3, 1); AddItem(1, 1, 2, 3, 99);
        AddItem(1, 2, 0, 0, 10); AddItem(1, 0, 4, 0, 10); AddItem(1, 0, 0, 10, 10); AddItem(1, 0 - 1, 0, 0, 10);
        SetDropGrade(1, 1, 0, 0, 0, 0, 9); SetDropBase(1, 1, 0, 0, 0, 0, 5);
        SetDropGrade(1, 4, 1, 1, 1, 1, 1); SetDropBase(1, 0 - 1, 1, 1, 1, 1, 1);)");
    CNPCInfo& npc = *NPCs().FindNPC(1);
    // Item 2 is added twice, and the first entry, in cell 3, is the one that counts.
    EXPECT_EQ(npc.FindShopEntry(2)->cell, 3);
    // The four attempts to add item 10 each have one coordinate out of bounds: 2, 4, 10 and -1.
    // None of them leaves an entry.
    EXPECT_EQ(npc.FindShopEntry(10), nullptr);

    npc.BuildShopItems();
    // Building twice must not double the goods: the cell still holds two items, and the unknown
    // item 99 adds none.
    npc.BuildShopItems();
    const ShopCell& cell = npc.GetShopLayout().at(1).at(2).at(3);
    ASSERT_EQ(cell.items.size(), 2u);
    EXPECT_THAT(cell.grades, ElementsAre(testing::Pair(1, ItemGrade::F), testing::Pair(2, ItemGrade::A)));
    // This reference is used across the refreshes below, so a refresh has to roll the existing
    // item again in place and not put a new one in the shop.
    const CEquipment& sword = *cell.items[0]->AsEquipment();
    EXPECT_EQ(sword.GetGradeKind(), GradeKind::Rolled);
    for (int round = 0; round < 20; ++round)
    {
        npc.RefreshShopItems();
        // A is the one grade with a weight, so the draw has a single outcome. At level 20 it gains
        // 20 to 25 on the prototype's 20; the upper bound would be passed if gains piled up from
        // one refresh to the next.
        ASSERT_THAT(sword.GetAttribute(Attribute::MaxDamage), testing::AllOf(testing::Ge(40), testing::Le(45)));
        ASSERT_EQ(sword.GetNumOrDurability(), sword.GetMaxNumOrDurability());
    }
}
} // namespace
