/*
 * Checks where items may lie, what happens when they are placed, swapped or removed, and which
 * gems, runes, combinations and fees are accepted. CheckPlacement() only judges a place, while
 * SetItemAtPos() and RemoveItemAtPos() move ownership between the test and m_status. The fixture
 * loads one table with an item for each type plus the special ones that the tests name by number.
 * Positions, quests and skills stay in m_status, so later steps in a test build on earlier ones.
 */
#include "client/gamedata/quest/QuestData.h"
#include "common/base/Random.h"
#include "tests/client/gamedata/status/StatusTest.h"

#include <set>

namespace
{
using testing::ElementsAre;
using Kind = ContainerKind;

// These four numbers must match the item lines in the fixture's table.
constexpr uint16_t kPebble = 101;
constexpr uint16_t kCrate = 102;
constexpr uint16_t kPotion = 103;
constexpr uint16_t kToken = 104;

class Inventory : public StatusTest
{
protected:
    Inventory()
    {
        // The combine rule at the end needs completed quest 9 and ability 4100 at level 2. The
        // count pairs are the amount an item starts with and the most a stack can hold: 60 of 80
        // for the potion.
        UseTables(EveryType() + R"(
item 101 "Pebble" type=ETC sound=Click.wav
item 102 "Crate" type=ETC size=2,2
item 103 "Potion" type=POTION flags=usable,quick,stack count=60,80
item 104 "Token" type=QUEST_ITEM flags=stack count=1,10
item 105 "Heavy" type=CON_HELM needs=STR,21
item 106 "Armour" type=CON_ARMOUR sockets=2
item 1957 "Armour gem" type=GEM
item 1970 "Remover" type=GEM
item 1971 "Drill" type=GEM
item 40000 "Rune remover" type=RUNE
combine first=101,1 second=102,1 result=103,1 quest=9 ability=4100,2)");
    }

    // SetItemAtPos() gives back the item it displaces, so the check fails if the place was taken.
    // The returned pointer does not own the item, which stays with m_status.
    CSlotItem* Put(uint16_t id, ItemPos pos)
    {
        EXPECT_FALSE(m_status.SetItemAtPos(pos, Make(id, pos), false));
        return m_status.GetItemAtPos(pos);
    }

    static ItemPos Bag(unsigned x, unsigned y, unsigned tab = 0) { return ItemPos::Cell(Kind::Inventory, x, y, tab); }

    std::vector<int> SlotsFor(ItemType type)
    {
        std::vector<int> slots;
        // The range goes one past each end, as -1 and 16 must be refused and not read out of
        // bounds.
        for (int slot = -1; slot <= 16; ++slot)
        {
            const Placement placement = m_status.CheckPlacement(*Make(type), Kind::Equipment, slot);
            if (!placement.allowed)
                continue;
            slots.push_back(slot);
            // An allowed slot must also name the item worn there, or null if it is empty.
            EXPECT_EQ(placement.occupant, m_status.GetEquipItem(slot));
        }
        return slots;
    }
};

TEST_F(Inventory, GridsAnswerFreeSwapOrRefused)
{
    const SlotPtr crate = Make(kCrate, Bag(0, 0));
    const auto check = [&](Kind kind, int x, int y, int tab = 0) {
        return m_status.CheckPlacement(*crate, kind, x, y, tab);
    };
    // The last cell at which a 2 x 2 crate still fits. For the inventory, 4,4 covers cells 4 and
    // 5, so the grid is 6 x 6; one step further sticks out.
    for (const auto& [kind, lastX, lastY] :
         {std::tuple{Kind::Inventory, 4, 4}, {Kind::Storage, 6, 10}, {Kind::Exchange, 6, 2}, {Kind::Stall, 8, 6}})
    {
        EXPECT_TRUE(check(kind, lastX, lastY).IsFree());
        EXPECT_FALSE(check(kind, lastX + 1, 0).allowed || check(kind, 0, lastY + 1).allowed ||
                     check(kind, -1, 0).allowed);
        if (kind == Kind::Stall)
            continue;
        CSlotItem* first = Put(kCrate, ItemPos::Cell(kind, 0, 0));
        Put(kPebble, ItemPos::Cell(kind, 2, 0));
        // The first crate covers cells 0 and 1 each way. At (1, 1) the new crate touches only that
        // one, which allows a swap. At (1, 0) it touches the pebble at (2, 0) too, and two
        // occupants mean a refusal.
        EXPECT_EQ(check(kind, 1, 1), Placement::Onto(first));
        EXPECT_FALSE(check(kind, 1, 0).allowed);
    }
    EXPECT_TRUE(check(Kind::Inventory, 0, 0, 3).IsFree());
    EXPECT_FALSE(check(Kind::Inventory, 0, 0, 4).allowed || check(Kind::Storage, 0, 0, 15).allowed);
    EXPECT_TRUE(check(Kind::Special, 0, 0).IsFree());

    // A stall offers no swap: a single pebble under the crate is enough for a refusal.
    m_status.AddStallItem(Make(kPebble, ItemPos::Cell(Kind::Stall, 1, 1)), false);
    EXPECT_FALSE(check(Kind::Stall, 0, 0).allowed);
    // The cells from (4, 4) are empty, so it is the crate's own place in the storage that forbids
    // the stall.
    crate->SetPosKind(Kind::Storage);
    EXPECT_FALSE(check(Kind::Stall, 4, 4).allowed);
}

TEST_F(Inventory, EachTypeHasItsSlotsInEachRace)
{
    // The first row that contains a type counts. The last row takes in all types from 1 to 72 and
    // must stay last: it stands for those without a slot, and without it the search could end with
    // nothing to dereference.
    struct Row
    {
        CTypeSet types;
        std::vector<int> human;
        std::vector<int> ormun;
    };
    // clang-format off
    const Row rows[] = {
        {{4, 8}, {0}, {0}}, {{23, 27}, {}, {0}}, {{1}, {1}, {1}}, {{2}, {2}, {2}}, {{3, 7}, {3}, {3}},
        {{22, 26}, {}, {3}}, {{5, 9}, {4}, {4}}, {{25, 29}, {}, {4}}, {{6, 10}, {5}, {5}}, {{24, 28}, {}, {5}},
        {{65}, {6}, {6}}, {{66}, {7, 8}, {7, 8}}, {{69, 70}, {13}, {13}}, {{72}, {15}, {15}},
        {CTypeSet::Range(30, 35), {}, {11}}, {CTypeSet::Range(37, 40), {}, {9}}, {{21}, {9, 10}, {9, 10}},
        {{11, 13, 15, 20}, {11, 12}, {}}, {{12, 14, 16, 17, 18, 19, 36}, {11}, {11}}, {CTypeSet::Range(1, 72), {}, {}}};
    // clang-format on
    for (size_t number = 1; number < kItemTypeNames.size(); ++number)
    {
        const auto type = static_cast<ItemType>(number);
        const Row& row = *std::ranges::find_if(rows, [=](const Row& r) { return r.types.Contains(type); });
        Profile().race = 0;
        EXPECT_EQ(SlotsFor(type), row.human) << number;
        Profile().race = 1;
        EXPECT_EQ(SlotsFor(type), row.ormun) << number;
    }

    // The refusals here come from the item itself: a strength need of 21, then a count of 0.
    EXPECT_FALSE(m_status.CheckPlacement(*Make(105), Kind::Equipment, 0).allowed);
    const SlotPtr broken = Make(ItemType::ConHelm);
    broken->SetCount(0);
    EXPECT_FALSE(m_status.CheckPlacement(*broken, Kind::Equipment, 0).allowed);
}

TEST_F(Inventory, TheHandsOfTheActiveSetLimitEachOther)
{
    using enum ItemType;
    // `main` and `off` are worn in the active set, and `slots` are the places that `item` may then
    // take.
    struct Case
    {
        uint8_t set;
        uint16_t classId;
        ItemType main, off, item;
        std::vector<int> slots;
    };
    // The hands depend on each other and on the class. Beside a staff a shield has no slot while
    // the off hand is empty, but gets slot 10 where an arrow lies. With a dagger in the main hand,
    // class 6 may put a second one only into 11 and 12, class 7 also into 9 and 10.
    const Case cases[] = {
        {1, 1, None, None, Bow, {12}},
        {1, 1, Dagger, Shield, Bow, {}},
        {0, 1, Staff, None, Shield, {}},
        {1, 1, Staff, Arrow, Shield, {10}},
        {1, 1, Bow, Arrow, Shield, {}},
        {0, 1, None, Dagger, OneHandedAxe, {}},
        {1, 1, None, Bolt, Dagger, {}},
        {0, 1, None, OneHandedAxe, Dagger, {}},
        {1, 6, OneHandedBlunt, None, OneHandedSword, {9, 10, 11, 12}},
        {0, 6, Dagger, None, OneHandedSword, {11, 12}},
        {0, 6, Dagger, None, Dagger, {11, 12}},
        {0, 7, Dagger, None, Dagger, {9, 10, 11, 12}},
        {0, 17, OppSythe, None, SkillAGun, {}},
        {0, 17, OppSythe, SkillAGuard, SkillAGun, {9}},
    };
    for (const Case& test : cases)
    {
        // Clears the weapons of the previous case, which could otherwise remain in the other set's
        // slots.
        m_status.Reset();
        m_status.weaponSet = test.set;
        Profile().classId = test.classId;
        Profile().race = test.classId >= 17;
        // The main hand is slot 11 or 12 and the off hand 9 or 10, depending on the set.
        m_status.SetEquipItem(11 + test.set, Make(test.main), false);
        m_status.SetEquipItem(9 + test.set, Make(test.off), false);
        EXPECT_EQ(SlotsFor(test.item), test.slots) << &test - cases;
    }
}

TEST_F(Inventory, RandomMovesNeitherLoseNorDoubleAnItem)
{
    CRandom15 random;
    // Items that are in no container at the moment. Each item belongs either to this list or to
    // m_status, and the serials recorded at the start show at the end whether one was lost or
    // doubled.
    std::vector<SlotPtr> loose;
    std::multiset<ItemUID> serials;
    for (int i = 0; i < 60; ++i)
        serials.insert(loose.emplace_back(Make(i % 3 == 0 ? kCrate : i % 3 == 1 ? kPebble : 4))->GetSerial());

    constexpr Kind kKinds[] = {Kind::Equipment, Kind::Inventory, Kind::Special, Kind::Exchange, Kind::Storage};
    int swaps = 0;
    for (int move = 0; move < 100000; ++move)
    {
        // Mostly small coordinates from 0 to 2, which crowd the items together and cause swaps.
        // One move in eight draws from 0 to 15 and so also names places outside the grids.
        const int limit = random.Below(8) == 0 ? 16 : 3;
        const ItemPos pos =
            ItemPos::Cell(kKinds[random.Below(5)], random.Below(limit), random.Below(limit), random.Below(limit) / 2);
        SlotPtr item;
        if (loose.empty() || random.Below(3) == 0)
        {
            item = m_status.RemoveItemAtPos(pos);
        }
        else
        {
            // Moves a random item to the end, so that it can be taken out without shifting the
            // others.
            std::swap(loose[random.Below(static_cast<int>(loose.size()))], loose.back());
            item = std::move(loose.back());
            loose.pop_back();
            const Placement placement = m_status.CheckPlacement(*item, pos.Kind(), pos.X(), pos.Y(), pos.Tab());
            // The occupant is removed by its own position, since a crate may begin in another cell
            // than the one aimed at.
            if (placement.occupant)
                loose.push_back(m_status.RemoveItemAtPos(placement.occupant->GetPos()));
            swaps += placement.occupant != nullptr;
            // A server may also name a place that the check refuses.
            if (placement.allowed || limit == 16)
            {
                item->SetItemPos(pos);
                // Whatever comes back, displaced or not accepted, is put with the loose items
                // below.
                item = m_status.SetItemAtPos(pos, std::move(item), false);
            }
        }
        if (item)
            loose.push_back(std::move(item));
    }

    // Tries each of the 65536 position words, so an item stored in an odd place is found too. The
    // counter is wider than 16 bits because a 16-bit one would never pass UINT16_MAX.
    for (unsigned word = 0; word <= UINT16_MAX; ++word)
    {
        if (SlotPtr item = m_status.RemoveItemAtPos({static_cast<ItemPosWord>(word)}))
            loose.push_back(std::move(item));
    }
    std::multiset<ItemUID> found;
    for (const SlotPtr& item : loose)
        found.insert(item->GetSerial());
    EXPECT_EQ(found, serials);
    // Makes sure that the swaps were really exercised.
    EXPECT_GT(swaps, 1000);
}

TEST_F(Inventory, FindsRoomAndStacks)
{
    Put(kPotion, Bag(1, 0));
    for (unsigned tab = 0; tab < 4; ++tab)
    {
        // In tab 0 the potion at (1, 0) blocks the first cell, so the crate goes to (2, 0). By the
        // time a later tab is searched, the ones before it are full.
        EXPECT_EQ(m_status.FindFreeInventoryPos(kCrate, 1, true), tab == 0 ? Bag(2, 0) : Bag(0, 0, tab));
        for (unsigned cell = 0; cell < 36; ++cell)
        {
            if (const ItemPos pos = Bag(cell % 6, cell / 6, tab); !m_status.GetItemAtPos(pos) && pos != Bag(5, 5, 3))
                Put(kToken, pos);
        }
    }
    // Just the single cell (5, 5) of tab 3 is left, too little for a 2 x 2 crate.
    EXPECT_EQ(m_status.FindFreeInventoryPos(kCrate, 1, true), std::nullopt);
    // The stack holds 60 of 80, so 20 more fit and 21 do not. Without stacking even one potion
    // needs the free cell.
    EXPECT_EQ(m_status.FindFreeInventoryPos(kPotion, 20, true), Bag(1, 0));
    EXPECT_EQ(m_status.FindFreeInventoryPos(kPotion, 21, true), Bag(5, 5, 3));
    EXPECT_EQ(m_status.FindFreeInventoryPos(kPotion, 1, false), Bag(5, 5, 3));

    const CQuestData quest{.startItems = {{kCrate, 1}, {kToken, 4}}};
    // The crate has no room, so the answer rests on the tokens. Their 4 go into the last cell, and
    // the simulation remembers them: 6 more fill the stack to 10, and another one is refused.
    EXPECT_TRUE(m_status.CanReceiveQuestItems(&quest));
    EXPECT_TRUE(m_status.SimulatePlaceItem(kToken, 6));
    EXPECT_FALSE(m_status.SimulatePlaceItem(kToken, 1));
    Put(kToken, Bag(5, 5, 3));
    EXPECT_FALSE(m_status.CanReceiveQuestItems(&quest));
}

TEST_F(Inventory, QuickSlotsFollowTheStockAndItemsMakeTheirSounds)
{
    m_status.SetQuickSlot(4, Make(kPotion));
    CSlotItem* shown = m_status.GetQuickSlot(4);
    m_status.SetSelectedItem(shown);
    Put(kPotion, Bag(0, 0));
    Put(kPotion, Bag(1, 0));
    // Two stacks of 60 are 120, but the quick slot shows no more than 99.
    EXPECT_EQ(shown->GetCount(), 99);
    m_status.AddInventoryItem(Make(kPebble, Bag(0, 0)), true);
    EXPECT_EQ(shown->GetCount(), 60) << "the stack was replaced";
    EXPECT_TRUE(m_status.AddInventoryItem(Make(kPotion, Bag(0, 0)), true));
    m_status.RemoveItemAtPos(Bag(1, 0));
    m_status.SetEquipItem(2, Make(ItemType::Tunic), true);
    EXPECT_THAT(TakeCalls(), ElementsAre("sound \\Sound\\Item\\Click.wav", "release 4", "outfit 1"));
    EXPECT_EQ(m_status.GetSelectedItem(), nullptr);

    m_status.SetSelectedItem(shown);
    // The selection points to the item in this slot, so it has to be dropped when the slot is
    // emptied.
    m_status.SetQuickSlot(4, nullptr);
    EXPECT_EQ(m_status.GetSelectedItem(), nullptr);
}

TEST_F(Inventory, JudgesGemsRunesCombinationsAndGold)
{
    const SlotPtr armour = Make(106);
    CEquipment& equipment = *armour->GetItem().AsEquipment();
    // Gives one letter for each id in the order listed. The last, a pebble, is no gem and stays
    // refused.
    const auto gems = [&] {
        std::string accepted;
        for (const uint16_t id : {54, 1957, 1970, 1971, 101})
            accepted += CCharStatus::CanInsertGem(*armour, *Make(id)) ? 'y' : '-';
        return accepted;
    };
    EXPECT_EQ(gems(), "yy---");
    equipment.SetGem(0, 1);
    // Both sockets are now filled: the plain gem 54 no longer fits, while the remover and the
    // drill are accepted.
    equipment.SetGem(1, 1);
    equipment.SetUpgradeLevel(10);
    EXPECT_EQ(gems(), "-yyy-");

    EXPECT_EQ(CCharStatus::CanInsertRune(*armour, *Make(ItemType::Rune)), 0);
    // A rune remover is refused until the armour holds a rune.
    EXPECT_FALSE(CCharStatus::CanInsertRune(*armour, *Make(40000)));
    equipment.SetRune(0, 67);
    EXPECT_TRUE(CCharStatus::CanInsertRune(*armour, *Make(40000)));

    // The order of the arguments counts: the rule matches with the crate first. The quest is then
    // judged before the ability, and level 1 of 2 is not enough.
    EXPECT_EQ(m_status.CanCompound(*Make(kPebble), *Make(kCrate)), CompoundResult::NoRule);
    EXPECT_EQ(m_status.CanCompound(*Make(kCrate), *Make(kPebble)), CompoundResult::QuestMissing);
    m_status.AddCompletedQuest(QuestEntry(9));
    Learn({{4100, 1}});
    EXPECT_EQ(m_status.CanCompound(*Make(kCrate), *Make(kPebble)), CompoundResult::AbilityMissing);
    Learn({{4100, 2}});
    EXPECT_EQ(m_status.CanCompound(*Make(kCrate), *Make(kPebble)), CompoundResult::Allowed);

    m_status.character.gold = 30;
    // A move within the storage is free, while one from the inventory costs 20 and leaves 10.
    m_status.ChargeStorageFee(Kind::Storage, Kind::Storage);
    m_status.ChargeStorageFee(Kind::Inventory, Kind::Storage);
    // 10 + (UINT32_MAX - 10) just fits, and one more would overflow.
    EXPECT_TRUE(m_status.CanAddGold(UINT32_MAX - 10, 0));
    EXPECT_FALSE(m_status.CanAddGold(UINT32_MAX - 9, 0));
    // The second fee of 20 is more than the 10 left, so the gold stops at 0 and does not wrap
    // round.
    m_status.ChargeStorageFee(Kind::Inventory, Kind::Storage);
    EXPECT_EQ(m_status.character.gold, 0u);
}
} // namespace
