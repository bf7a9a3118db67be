#include "tests/client/ui/trade/TradeTest.h"

#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/sample/writers/tables/GameTableSet.h"

#include <gtest/gtest.h>

namespace test
{
namespace
{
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

TradeTest::TradeTest() : server(LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
{
    const sample::CGameTableSet tables(kGoods);
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    EXPECT_TRUE(OpenQuietGameLink(socket));
    network.ownCharacterId = kOwnId;
    game.status.character.profile.id = kOwnId;
    game.status.character.profile.name = "Tester";
    game.status.character.gold = 10000;
    // The input state outlives a test: no button is held when this one starts.
    SampleInput(0, 0);
    SampleInput(0, 0);
}

TradeTest::~TradeTest()
{
    CloseBoxes();
    game.SetPickedItem(nullptr, false);
    CClientSocket::DestroyInstance();
    CItemFactory::DestroyInstance();
}

SlotPtr TradeTest::Item(uint16_t prototype, ItemPos pos, uint8_t count, uint64_t serial) const
{
    SlotPtr item = CSlotItem::CreateFromProtoID(prototype, pos);
    EXPECT_TRUE(item) << prototype;
    if (item)
    {
        item->SetCount(count);
        item->GetItem().SetUID(serial);
    }
    return item;
}

void TradeTest::Frame(int x, int y, std::initializer_list<int> keys)
{
    SampleInput(x, y, keys);
    UpdateWindows();
}

void TradeTest::ClickAt(int x, int y, int button)
{
    Frame(x, y, {button});
    Frame(x, y);
}

std::string TradeTest::BoxText() const
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box)
        return {};
    std::string text;
    for (const std::string& line : box->GetLines())
        text += line;
    return Squeezed(text);
}

std::string Squeezed(std::string_view text)
{
    std::string squeezed;
    for (const char c : text)
        if (c != ' ')
            squeezed += c;
    return squeezed;
}

void TradeTest::Answer(bool yes, std::optional<uint32_t> number)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    if (number)
    {
        ASSERT_NE(box->GetNumberField(), nullptr);
        box->GetNumberField()->SetText(std::to_string(*number));
    }
    if (!yes)
        return CloseBoxes();
    SampleInput(0, 0, {VK_RETURN});
    CMessageBoxMgr::GetInstance().Update();
    SampleInput(0, 0);
    CMessageBoxMgr::GetInstance().Update();
}

void TradeTest::CloseBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}

void TradeTest::Replied(Command command)
{
    network.itemMoveMark = false;
    CClientSocket::ReleaseCommand(command);
}

std::vector<standin::Request> TradeTest::Sent(Command command)
{
    FlushGameLink(server);
    return server.Requests(command);
}
} // namespace test
