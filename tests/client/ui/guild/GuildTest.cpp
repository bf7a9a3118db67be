#include "tests/client/ui/guild/GuildTest.h"

#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/GuildLink.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"

#include <string>
#include <utility>

namespace test
{
std::vector<CGuildRequests::Sent> CGuildRequests::Of(int command) const
{
    std::vector<Sent> found;
    for (const Sent& request : sent)
        if (request.command == command)
            found.push_back(request);
    return found;
}

Bytes CGuildRequests::Only(int command) const
{
    const std::vector<Sent> found = Of(command);
    EXPECT_EQ(found.size(), 1u) << "requests " << command;
    return found.empty() ? Bytes{} : found.front().body;
}

GuildTest::GuildTest()
{
    SetGameData(&game);
    SetNetworkData(&network);
    network.ownCharacterId = kOwnId;
    game.status.character.profile.name = "Me";
    game.status.character.profile.level = 10;
    game.account.nation = 1;
    creatures.AddCreatureData(kOwnId, {});
    if (CharData* own = creatures.GetCharDataMgr().GetCharData(kOwnId))
        own->name = "Me";
    else
    {
        auto record = std::make_unique<CharData>();
        record->id = kOwnId;
        record->name = "Me";
        creatures.GetCharDataMgr().Add(std::move(record));
    }
    SetCreatureMgr(&creatures);
    SetGuildTable(&table);
    SetGuildLink(&requests);
    GetOwnGuildStanding() = {};
    window = std::make_unique<CGuildDlg>();
}

GuildTest::~GuildTest()
{
    RemoveBoxes();
    window.reset();
    GetOwnGuildStanding() = {};
    SetGuildLink(nullptr);
    SetGuildTable(nullptr);
    SetCreatureMgr(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

Bytes GuildTest::Packet(uint8_t command, const std::string& body, uint16_t error)
{
    Bytes packet = test::Hex("FF 00 0000 00*8 " + body);
    packet[1] = command;
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    packet[8] = static_cast<uint8_t>(error);
    packet[9] = static_cast<uint8_t>(error >> 8);
    return packet;
}

FullGuildRecord GuildTest::Guild(uint32_t id, std::string_view name, uint32_t fame, uint8_t nation)
{
    FullGuildRecord record{};
    record.head.id = id;
    record.head.name.Assign(name);
    record.head.masterName.Assign("Master");
    record.head.fame = fame;
    record.head.nation = nation;
    return record;
}

std::string GuildTest::BoxText()
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box)
        return {};
    std::string text;
    for (const std::string& line : box->GetLines())
        text += line;
    return Squeezed(text);
}

std::string GuildTest::Squeezed(std::string_view text)
{
    std::string squeezed(text);
    std::erase(squeezed, ' ');
    return squeezed;
}

void GuildTest::Answer(int32_t answer)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->answer, nullptr);
    // Removing a question cancels it; the box lets go of what it would write first.
    int32_t* out = std::exchange(box->answer, nullptr);
    box->numberOut = nullptr;
    box->textOut = nullptr;
    RemoveBoxes();
    *out = answer;
}

void GuildTest::RemoveBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}

std::string GuildTest::LastChat() const
{
    const auto& history = chat.GetHistory();
    return history.empty() ? std::string() : std::string(history.back().text);
}
} // namespace test
