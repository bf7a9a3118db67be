#include "tests/client/ui/siege/CampWindowTest.h"

#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/war/CampMgr.h"
#include "client/gamedata/war/CastleMgr.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/widgets/GUIEdit.h"
#include "tests/support/Environment.h"
#include "tests/support/Hex.h"
#include "tests/support/link/QuietGameLink.h"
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

CampWindowTest::CampWindowTest() : server(LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
{
    sample::CGameTableSet tables(kItems);
    tables.LayOutIcons();
    CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
    SetCreatureMgr(&creatures);
    EXPECT_TRUE(OpenQuietGameLink(socket));
    network.ownCharacterId = kOwnId;
    game.status.character.profile.id = kOwnId;
    game.status.character.profile.name = "Tester";
    game.status.character.gold = 10000;
    own = creatures.AddCreatureData(kOwnId, {}).creature;
    creatures.SetControlledCreature(own);
    SampleInput(0, 0);
    SampleInput(0, 0);
}

CampWindowTest::~CampWindowTest()
{
    CloseBoxes();
    game.SetPickedItem(nullptr, false);
    CCampMgr::GetInstance().Clear();
    CCastleMgr::GetInstance().Clear();
    creatures.RemoveAll();
    SetCreatureMgr(nullptr);
    CClientSocket::DestroyInstance();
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

void CampWindowTest::Frame(int x, int y, std::initializer_list<int> keys)
{
    SampleInput(x, y, keys);
    UpdateWindows();
}

void CampWindowTest::ClickAt(int x, int y, int button)
{
    Frame(x, y, {button});
    Frame(x, y);
}

std::string CampWindowTest::BoxText() const
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box)
        return {};
    std::string text;
    for (const std::string& line : box->GetLines())
        text += line;
    return SqueezedText(text);
}

std::string SqueezedText(std::string_view text)
{
    std::string squeezed;
    for (const char c : text)
        if (c != ' ')
            squeezed += c;
    return squeezed;
}

void CampWindowTest::Answer(bool yes, std::optional<uint32_t> number)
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

void CampWindowTest::CloseBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}

std::vector<std::string> CampWindowTest::Sent(Command command)
{
    FlushGameLink(server);
    std::vector<std::string> bodies;
    for (const standin::Request& request : server.Requests(command))
        bodies.push_back(ToHex(request.Body()));
    return bodies;
}
} // namespace test
