#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUILabel.h"
#include "client/net/ClientSocket.h"
#include "client/ui/inventory/TempInvenDlg.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/ByteReader.h"
#include "common/base/ManualClock.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/InputFrames.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/standin/Server.h"

namespace
{
using Control = CTempInvenDlg::Control;

constexpr CreatureId kOwnId = 0x0203;
constexpr uint16_t kPotion = 3001;
constexpr uint16_t kLetter = 3601;

class TempInventory : public test::HudTest
{
protected:
    // The members, the window included, are built before this body runs. Data paths and tables are
    // loaded here, so that the tests can then create items from prototype ids.
    TempInventory() : server(test::LoopbackAddress(), {})
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        network.ownCharacterId = kOwnId;
        EXPECT_TRUE(test::OpenQuietGameLink(socket));
    }

    // This body runs before the members are destroyed, so the singletons are shut down while the
    // window and the game data still exist. The member socket refers to the instance destroyed
    // here and must not be used afterwards.
    ~TempInventory() override
    {
        CMessageBoxMgr::GetInstance().Shutdown();
        CClientSocket::DestroyInstance();
        CItemIconCache::GetInstance().Clear();
        UnloadGameTables();
        CItemFactory::DestroyInstance();
    }

    // Each item is given pending slot 0, however many wait already, which is why the requests
    // checked below name that slot.
    void Wait(uint16_t id, uint8_t count)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(id, ItemPos::Slot(ContainerKind::Pending, 0));
        item->SetCount(count);
        game.status.PushPendingItem(std::move(item));
    }

    void Frame(int x = 0, int y = 0, std::initializer_list<int> keys = {})
    {
        SampleInput(x, y, keys);
        UpdateWindows();
        CMessageBoxMgr::GetInstance().Update();
    }

    // A click takes three frames: the pointer arrives, the button goes down, the button comes up.
    // The press and the release are thus seen as changes between frames.
    void ClickItem()
    {
        const int x = window.GetX() + 50;
        const int y = window.GetY() + 100;
        Frame(x, y);
        Frame(x, y, {VK_LBUTTON});
        Frame(x, y);
    }

    std::string Countdown() const { return window.Get<CGUILabel>(Control::Countdown).GetText(); }

    // Flushes the link first, so that requests still under way are counted; an empty result then
    // really means that nothing was sent.
    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    // Declared first and therefore destroyed last, so the clock outlives the window that counts
    // time by it.
    CManualClock clock;
    standin::CServer server;
    CClientSocket& socket = CClientSocket::CreateInstance();
    CNetworkData network{1, ServerType::Normal, "test"};
    CGameData game;
    CTempInvenDlg window;
};

TEST_F(TempInventory, AWaitingItemCountsDownThreeMinutesAndIsThenDropped)
{
    Frame();
    EXPECT_FALSE(window.IsVisible());
    Wait(kPotion, 15);
    Wait(kLetter, 1);
    Frame();
    EXPECT_TRUE(window.IsVisible());
    Frame();
    EXPECT_EQ(Countdown(), " 3 :  0");
    EXPECT_EQ(window.Get<CGUILabel>(Control::Count).GetText(), " 2/20");
    CaptureGUI("temporary_inventory");

    // Of the 180 seconds 179 are gone, which leaves one second on the display and no drop yet.
    clock.Advance(179 * 1000);
    Frame();
    EXPECT_EQ(Countdown(), " 0 :  1");
    EXPECT_TRUE(Sent(Command::CharPullDown).empty());

    // An item move that waits for its reply holds the drop back, which goes out once the reply has come.
    CClientSocket::MarkCommandPending(Command::CharSwapItem);
    clock.Advance(1000);
    Frame();
    Frame();
    EXPECT_TRUE(Sent(Command::CharPullDown).empty());
    CClientSocket::ReleaseCommand(Command::CharSwapItem);
    // Several frames run after the release so that a drop repeated in each frame would show up as
    // more than one request.
    for (int frame = 0; frame < 5; ++frame)
        Frame();
    const std::vector<standin::Request> drops = Sent(Command::CharPullDown);
    ASSERT_EQ(drops.size(), 1u) << "the time-out asks once";
    // The request carries the character's id in 32 bits, the item's position in 16 and the count
    // in 8, and has to be read in that order.
    CByteReader in = drops[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Slot(ContainerKind::Pending, 0).word);
    EXPECT_EQ(in.U8(), 15) << "a stack is dropped whole";
    EXPECT_EQ(game.requests.pullDown, 1) << "the drop waits for its reply";
    ClickItem();
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty()) << "an item whose drop was asked for is not taken as well";

    // The reply takes the first item out, which starts the next one's time afresh.
    game.status.PopPendingItem();
    Frame();
    // The letter has been in the queue for the same three minutes, yet it starts at the full time,
    // since only the first item's time runs.
    EXPECT_EQ(Countdown(), " 3 :  0");
    game.status.PopPendingItem();
    Frame();
    EXPECT_FALSE(window.IsVisible());
}

TEST_F(TempInventory, AClickTakesTheItemIntoAFreeCellUnlessOneIsHeld)
{
    Wait(kPotion, 15);
    Frame();
    // With an item already on the cursor, the click must not ask for another one.
    game.SetPickedItem(CSlotItem::CreateFromProtoID(kLetter, {}), false);
    ClickItem();
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty()) << "an item on the cursor";

    game.SetPickedItem(nullptr, false);
    ClickItem();
    const std::vector<standin::Request> takes = Sent(Command::CharTakeItem);
    ASSERT_EQ(takes.size(), 1u);
    CByteReader in = takes[0].Reader();
    EXPECT_EQ(in.U32(), kOwnId);
    EXPECT_EQ(in.U16(), ItemPos::Slot(ContainerKind::Pending, 0).word);
    // Only the kind of container is checked, because the window itself picks the free cell.
    EXPECT_EQ(ItemPos{in.U16()}.Kind(), ContainerKind::Inventory);
    EXPECT_EQ(in.U8(), 15);
    EXPECT_EQ(socket.GetStatus(), ClientStatus::MoveItem);
}

TEST_F(TempInventory, AFullPackAsksOnceAndTheTimeOutTakesTheQuestionAway)
{
    // One letter in each of the 6 x 6 cells of four tabs, 144 in all, leaves no free cell, so the
    // click leads to a question instead of a take request.
    for (unsigned tab = 0; tab < 4; ++tab)
        for (unsigned y = 0; y < 6; ++y)
            for (unsigned x = 0; x < 6; ++x)
                game.status.AddInventoryItem(
                    CSlotItem::CreateFromProtoID(kLetter, ItemPos::Cell(ContainerKind::Inventory, x, y, tab)), false);
    Wait(kLetter, 1);
    Frame();
    ClickItem();
    ClickItem();
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 1u) << "no second question";
    CMessageBox* question = window.GetQuestion();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetLines().front(), TableText(138));
    // The answer goes where the application's update drops the first waiting item from.
    EXPECT_EQ(question->answer, &game.answers.dropKept);
    EXPECT_EQ(game.answers.dropKeptCount, 1);
    EXPECT_TRUE(Sent(Command::CharTakeItem).empty());

    // The question is still unanswered when the time runs out. The drop then goes out without an
    // answer, and the box must vanish with it, as its question no longer applies.
    clock.Advance(180 * 1000);
    Frame();
    Frame();
    EXPECT_EQ(window.GetQuestion(), nullptr);
    EXPECT_EQ(CMessageBoxMgr::GetInstance().GetCount(), 0u);
    EXPECT_EQ(Sent(Command::CharPullDown).size(), 1u);
}
} // namespace
