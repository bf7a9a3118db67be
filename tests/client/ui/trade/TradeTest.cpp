/*
 * Sets up and takes down what the trade window tests share: a small item table, a named own
 * character with 10,000 gold and released mouse buttons. The table has to be loaded before `Item`
 * can build goods from it, and everything that holds an item has to go before the item factory
 * does.
 */
#include "tests/client/ui/trade/TradeTest.h"

#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
// Items 101 to 106 copy item 100, which gives seven different ids of one 1 x 12 shape.
constexpr const char* kGoods = R"(item 10 "Draught" type=POTION flags=usable,stack count=1,20 price=100
item 20 "Sword" type=ONEHANDED_SWORD size=1,3 flags=equipment count=50,50 price=1000
item 30 "Crate" type=ETC size=2,2 price=500
item 40 "Letter" type=QUEST_ITEM sellable=0 tradable=0
item 3401 "Token" type=ETC flags=stack count=1,100 price=1
item 60 "Charm" type=ETC flags=stack count=1,10 price=5 token=2
item 61 "Marked Tonic" type=ETC price=100,80,40
item 100 "Pole" type=ETC size=1,12 price=1
item 101 "Pole" like=100
item 102 "Pole" like=100
item 103 "Pole" like=100
item 104 "Pole" like=100
item 105 "Pole" like=100
item 106 "Pole" like=100
)";
} // namespace

TradeTest::TradeTest() : TLinkedWindowTest({}, 1)
{
    const sample::CGameTableSet tables(kGoods);
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    NameOwnCharacter(kOwnId, "Tester");
    game.status.character.profile.id = kOwnId;
    game.status.character.gold = 10000;
    // The input state outlives a test: no button is held when this one starts.
    SampleInput(0, 0);
    SampleInput(0, 0);
}

TradeTest::~TradeTest()
{
    // The held item and what the boxes hold go before the items' factory.
    RemoveBoxes();
    game.SetPickedItem(nullptr, false);
    CItemFactory::DestroyInstance();
}

SlotPtr TradeTest::Item(uint16_t prototype, ItemPos pos, uint8_t count, uint64_t serial) const
{
    SlotPtr item = CSlotItem::CreateFromProtoID(prototype, pos);
    // A fatal assertion cannot be used in a function that returns a value, so an unknown id is
    // reported here and the empty pointer is handed back.
    EXPECT_TRUE(item) << prototype;
    if (item)
    {
        item->SetCount(count);
        item->GetItem().SetUID(serial);
    }
    return item;
}

void TradeTest::Replied(Command command)
{
    network.itemMoveMark = false;
    CClientSocket::ReleaseCommand(command);
}
} // namespace test
