#include "client/engine/graphics/DataPaths.h"
#include "client/gamedata/GameTables.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/net/protocol/Command.h"
#include "client/ui/inventory/ItemAttributeDlg.h"
#include "client/ui/inventory/ItemSlotDlg.h"
#include "client/ui/slot/ItemIconCache.h"
#include "common/base/ManualClock.h"
#include "tests/client/game/items/ItemReplyTest.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint16_t kArmour = 301;
constexpr uint16_t kOre = 2001;

TEST(UpgradeFee, TheDiscountTakesOnePercentMoreAndTheCampTaxComesOnTop)
{
    struct Case
    {
        uint32_t price;
        uint16_t discount;
        uint8_t tax;
        uint32_t fee;
    };
    for (const Case& c : {Case{1234, 4, 0, 1173}, Case{777, 0, 10, 854}, Case{1000, 0, 0, 1000}, Case{0, 9, 10, 0}})
        EXPECT_EQ(CItemAttributeDlg::ComputeFee(c.price, c.discount, c.tax), c.fee) << c.price;
}

class ServiceWindows : public test::ItemReplyTest
{
protected:
    ServiceWindows() : ItemReplyTest("")
    {
        const std::string install = test::SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
        game.status.character.gold = 100000;
    }

    ~ServiceWindows() override
    {
        CMessageBoxMgr::GetInstance().Shutdown();
        CItemIconCache::GetInstance().Clear();
    }

    void Frame()
    {
        SampleInput(0, 0);
        UpdateWindows();
        CMessageBoxMgr::GetInstance().Update();
    }

    std::vector<standin::Request> Sent(Command command)
    {
        test::FlushGameLink(server);
        return server.Requests(command);
    }

    static size_t Boxes() { return CMessageBoxMgr::GetInstance().GetCount(); }

    CManualClock clock;
};

TEST_F(ServiceWindows, TheUpgradeAsksOnlyWithItemAndOreAndADeclineFreesTheWindow)
{
    CItemAttributeDlg window;
    window.Show(true);
    window.RequestUpgrade();
    EXPECT_EQ(Boxes(), 1u) << "text 264: no item";
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    CMessageBoxMgr::GetInstance().RemoveAll(true);

    Put(kArmour, CItemContainers::PosOf(SpecialSlot::UpgradeTarget));
    window.RequestUpgrade();
    EXPECT_EQ(Boxes(), 1u) << "text 265: no ore";
    EXPECT_FALSE(game.status.itemServices.upgradePending);
    CMessageBoxMgr::GetInstance().RemoveAll(true);

    Put(kOre, CItemContainers::PosOf(SpecialSlot::UpgradeMaterial), 3);
    window.RequestUpgrade();
    EXPECT_TRUE(game.status.itemServices.upgradePending) << "the question is open";
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    window.Answer() = 0x10;
    Frame();
    EXPECT_FALSE(game.status.itemServices.upgradePending) << "a declined question frees the buttons";
    EXPECT_TRUE(Sent(Command::CharUpgradeItem).empty());

    // Hiding the window while the question is open does not leave it waiting for ever.
    window.RequestUpgrade();
    CMessageBoxMgr::GetInstance().RemoveAll(true);
    window.Answer() = 0;
    window.Show(false);
    EXPECT_FALSE(game.status.itemServices.upgradePending);
}

TEST_F(ServiceWindows, AnExchangeWithNothingOfferedSendsAndCloses)
{
    CItemSlotDlg window;
    window.Show(true);
    Frame();
    EXPECT_TRUE(window.Confirm());
    EXPECT_EQ(Sent(Command::CharEnhanceClose).size(), 1u);
}
} // namespace
