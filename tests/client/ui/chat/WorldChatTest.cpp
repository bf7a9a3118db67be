/*
 * Registers the player as own character, controlled creature and named record, and makes the
 * fixture's creature manager the global one for as long as the fixture lives.
 */
#include "tests/client/ui/chat/WorldChatTest.h"

#include "client/game/creature/CharData.h"
#include "client/game/creature/CharDataManager.h"
#include "client/gui/widgets/GUIEdit.h"
#include "tests/support/Environment.h"

namespace test
{
WorldChatTest::WorldChatTest(standin::CResponders responders) : server(LoopbackAddress(), std::move(responders))
{
    game.status.character.profile.name = "Me";
    network.ownCharacterId = kOwnId;
    creatures.AddCreatureData(kOwnId, {});
    creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
    auto record = std::make_unique<CharData>();
    record->id = kOwnId;
    record->name = "Me";
    creatures.GetCharDataMgr().Add(std::move(record));
    SetCreatureMgr(&creatures);
}

WorldChatTest::~WorldChatTest()
{
    // The socket is held only by reference, so the singleton would outlive the fixture if it were
    // not destroyed here.
    CClientSocket::DestroyInstance();
    SetCreatureMgr(nullptr);
}

void WorldChatTest::Say(std::string_view line)
{
    chat.GetInputEdit().SetText(line);
    chat.ParseCommand();
}
} // namespace test
