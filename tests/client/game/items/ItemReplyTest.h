#pragma once

#include "client/core/GameData.h"
#include "client/core/NetworkData.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/CharData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/link/GameLink.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/item/ItemFactory.h"
#include "client/gamedata/tables/ItemMgr.h"
#include "client/gamedata/tables/SkillMgr.h"
#include "client/net/ClientSocket.h"
#include "common/base/ByteWriter.h"
#include "tests/client/ui/chat/ChatTest.h"
#include "tests/support/Environment.h"
#include "tests/support/link/QuietGameLink.h"
#include "tools/sample/writers/tables/GameTableSet.h"
#include "tools/standin/Server.h"

namespace test
{

/// The player "Me" in the world with a chat window, a game link to a stand-in that records what is sent, and the item
/// tables `items` (items, sets and skills).
class ItemReplyTest : public ChatTest
{
protected:
    static constexpr uint32_t kOwnId = 5;
    static constexpr uint32_t kOtherId = 6;

    explicit ItemReplyTest(std::string_view items) : server(LoopbackAddress(), {})
    {
        const sample::CGameTableSet tables(items);
        CItemMgr::GetInstance().SetItems(sample::TableContents(tables.items));
        CItemMgr::GetInstance().SetExtensions(sample::TableContents(tables.sets));
        CSkillMgr::GetInstance().SetSkills(sample::TableContents(tables.skills));
        game.status.character.profile.name = "Me";
        game.status.character.profile.level = 10;
        network.ownCharacterId = kOwnId;
        creatures.AddCreatureData(kOwnId, {});
        creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
        auto record = std::make_unique<CharData>();
        record->id = kOwnId;
        record->name = "Me";
        creatures.GetCharDataMgr().Add(std::move(record));
        SetCreatureMgr(&creatures);
        EXPECT_TRUE(OpenQuietGameLink(socket));
    }

    /// The sample install's data paths and tables in place of the test's own.
    void LoadSampleTables()
    {
        const std::string install = SampleInstall();
        SetDataPaths(install);
        EXPECT_TRUE(LoadGameTables(install, "ENG"));
    }

    /// The player as a human warrior, with its status worked out from that.
    void BecomeHumanWarrior()
    {
        game.status.character.profile.race = 0;
        game.status.character.profile.classId = 1;
        game.status.UpdateStatus();
    }

    ~ItemReplyTest() override
    {
        CClientSocket::DestroyInstance();
        SetCreatureMgr(nullptr);
        UnloadGameTables();
        CItemFactory::DestroyInstance();
    }

    /// A reply of the command with this body and error word.
    static Bytes Packet(Command command, const CByteWriter& body, uint16_t error = 0)
    {
        CByteWriter out;
        const size_t size = 12 + body.Data().size();
        out.U8(0xFF).U8(static_cast<uint8_t>(command)).U16(static_cast<uint16_t>(size | 0xC000)).U32(0);
        out.U16(error).U16(0).Bytes(body.Data());
        return out.Take();
    }

    /// The serialised record of an item made from its prototype, with these counts, at `pos`.
    static Bytes Record(uint16_t prototypeId, ItemPos pos, uint8_t count = 0, uint8_t most = 0)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(prototypeId, pos);
        if (!item)
            return {};
        if (most != 0)
            item->GetItem().SetMaxNumOrDurability(most);
        if (count != 0)
            item->SetCount(count);
        return item->GetItem().ToRecord();
    }

    CSlotItem* Put(uint16_t prototypeId, ItemPos pos, uint8_t count = 0)
    {
        SlotPtr item = CSlotItem::CreateFromProtoID(prototypeId, pos);
        EXPECT_TRUE(item) << prototypeId;
        if (!item)
            return nullptr;
        if (count != 0)
            item->SetCount(count);
        CSlotItem* placed = item.get();
        if (pos.Kind() == ContainerKind::Cursor)
            game.SetPickedItem(std::move(item), false);
        else
            EXPECT_FALSE(game.status.SetItemAtPos(pos, std::move(item), false));
        return placed;
    }

    static ItemPos Bag(unsigned x, unsigned y, unsigned tab = 0)
    {
        return ItemPos::Cell(ContainerKind::Inventory, x, y, tab);
    }

    std::string LastRow() const { return Rows().empty() ? std::string() : Rows().back(); }

    standin::CServer server;
    CGameData game;
    CNetworkData network{0, ServerType::Normal, "test"};
    CCreatureManager creatures;
    CClientSocket& socket = CClientSocket::CreateInstance();
    CGameEventHandler link;
};

} // namespace test
