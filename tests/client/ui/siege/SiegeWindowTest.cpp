#include "tests/client/ui/siege/SiegeWindowTest.h"

#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "client/ui/siege/SiegeLink.h"

#include <utility>

namespace test
{
std::vector<CSiegeRequests::Sent> CSiegeRequests::Of(int command) const
{
    std::vector<Sent> found;
    for (const Sent& request : sent)
        if (request.command == command)
            found.push_back(request);
    return found;
}

std::string CSiegeRequests::Only(int command) const
{
    const std::vector<Sent> found = Of(command);
    EXPECT_EQ(found.size(), 1u) << "requests " << command;
    return found.empty() ? std::string() : ToHex(found.front().body);
}

SiegeWindowTest::SiegeWindowTest()
{
    SetGameData(&game);
    SetNetworkData(&network);
    network.ownCharacterId = kOwnId;
    game.status.character.profile.name = "Me";
    game.status.character.profile.level = 10;
    own = creatures.AddCreatureData(kOwnId, {}).creature;
    if (!creatures.GetCharDataMgr().GetCharData(kOwnId))
    {
        auto record = std::make_unique<CharData>();
        record->id = kOwnId;
        record->name = "Me";
        creatures.GetCharDataMgr().Add(std::move(record));
    }
    SetCreatureMgr(&creatures);
    SetSiegeLink(&requests);
    GetOwnGuildStanding() = {};
}

SiegeWindowTest::~SiegeWindowTest()
{
    RemoveBoxes();
    GetOwnGuildStanding() = {};
    SetSiegeLink(nullptr);
    creatures.RemoveAll();
    SetCreatureMgr(nullptr);
    SetNetworkData(nullptr);
    SetGameData(nullptr);
}

Bytes SiegeWindowTest::Packet(uint8_t command, const std::string& body, uint16_t error)
{
    Bytes packet = Hex("FF 00 0000 00*8 " + body);
    packet[1] = command;
    packet[2] = static_cast<uint8_t>(packet.size());
    packet[3] = static_cast<uint8_t>(packet.size() >> 8 | 0xC0);
    packet[8] = static_cast<uint8_t>(error);
    packet[9] = static_cast<uint8_t>(error >> 8);
    return packet;
}

std::string SiegeWindowTest::BoxText()
{
    const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    if (!box)
        return {};
    std::string text;
    for (const std::string& line : box->GetLines())
        text += line;
    return Squeezed(text);
}

std::string SiegeWindowTest::Squeezed(std::string_view text)
{
    std::string squeezed(text);
    std::erase(squeezed, ' ');
    return squeezed;
}

void SiegeWindowTest::Answer(int32_t answer, uint32_t number)
{
    CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront();
    ASSERT_NE(box, nullptr);
    ASSERT_NE(box->answer, nullptr);
    int32_t* out = std::exchange(box->answer, nullptr);
    if (uint32_t* numberOut = std::exchange(box->numberOut, nullptr))
        *numberOut = number;
    box->textOut = nullptr;
    RemoveBoxes();
    *out = answer;
}

void SiegeWindowTest::RemoveBoxes()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
}

std::string SiegeWindowTest::LastChat() const
{
    const auto& history = chat.GetHistory();
    return history.empty() ? std::string() : std::string(history.back().text);
}
} // namespace test
