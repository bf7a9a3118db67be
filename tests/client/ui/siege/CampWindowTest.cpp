#include "tests/client/ui/siege/CampWindowTest.h"

#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
constexpr const char* kItems = R"(item 7104 "Camp Stone" type=ETC flags=stack count=1,100 price=10
item 7105 "Iron Ore" type=ETC flags=stack count=1,100 price=10
item 7106 "Silver Ore" type=ETC flags=stack count=1,100 price=10
item 10 "Draught" type=POTION flags=usable,stack count=1,20 price=100
item 20 "Sword" type=ONEHANDED_SWORD flags=equipment count=50,100 price=1000
item 3300 "Ram Kit" type=SHORT_RANGE_ARMS_KIT flags=usable price=100
item 3301 "Plain Kit" type=SHORT_RANGE_ARMS_KIT price=100
item 3400 "Mineral Kit" type=MINERAL_KIT flags=usable price=100
)";
} // namespace

CampWindowTest::CampWindowTest() : TLinkedWindowTest({}, 1)
{
    sample::CGameTableSet tables(kItems);
    tables.LayOutIcons();
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    NameOwnCharacter(kOwnId, "Tester");
    game.status.character.profile.id = kOwnId;
    game.status.character.gold = 10000;
    own = creatures.AddCreatureData(kOwnId, {}).creature;
    creatures.SetControlledCreature(own);
    SampleInput(0, 0);
    SampleInput(0, 0);
}

CampWindowTest::~CampWindowTest()
{
    // The held item and what the boxes hold go before the items' factory.
    RemoveBoxes();
    game.SetPickedItem(nullptr, false);
    CCampMgr::GetInstance().Clear();
    CCastleMgr::GetInstance().Clear();
    creatures.RemoveAll();
    CItemFactory::DestroyInstance();
}

SlotPtr CampWindowTest::Item(uint16_t prototype, ItemPos pos, uint8_t count) const
{
    SlotPtr item = CSlotItem::CreateFromProtoID(prototype, pos);
    EXPECT_TRUE(item) << prototype;
    if (item)
        item->SetCount(count);
    return item;
}

TAVCreature& CampWindowTest::AddCamp(uint32_t campId, CreatureId creatureId, uint16_t kind, uint8_t materialCount)
{
    TAVCreature* creature = creatures.AddCreatureData(creatureId, {1000, 0, 1000}).creature;
    EXPECT_NE(creature, nullptr);
    creature->siege.homeId = campId;
    creature->siege.kindCode = kind;
    auto fresh = std::make_unique<CharData>();
    fresh->id = creatureId;
    CharData* record = creatures.GetCharDataMgr().Add(std::move(fresh));
    record->vitals.maxHitPoints = 20000;
    record->vitals.hitPoints = 15000;
    CCampObject camp;
    camp.id = campId;
    camp.creatureId = creatureId;
    if (materialCount != 0)
        camp.SetUpgradeItem(materialCount);
    EXPECT_TRUE(CCampMgr::GetInstance().Add(std::move(camp)));
    return *creature;
}

std::vector<std::string> CampWindowTest::Sent(Command command) const
{
    std::vector<std::string> bodies;
    for (const standin::Request& request : Requests(command))
        bodies.push_back(ToHex(request.Body()));
    return bodies;
}
} // namespace test
