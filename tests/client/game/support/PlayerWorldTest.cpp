/*
 * Builds a small game world around one player and tears it down again, for tests of menus, clicks,
 * questions and chat. The constructor makes the fixture's own creature manager and character
 * control the global ones, loads the tables, connects to the local server and creates the game
 * process last. The helpers then add characters or NPCs, feed mouse frames to the input, and read
 * results back from the popup, the message boxes and the chat rows. Much of this state is global,
 * so the destructor has to reset it for the next test.
 */
#include "tests/client/game/support/PlayerWorldTest.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/game/creature/CharDataManager.h"
#include "client/game/guild/OwnGuild.h"
#include "client/gamedata/GameTables.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/relation/RelationRules.h"
#include "client/gui/msgbox/MessageBox.h"
#include "client/gui/msgbox/MessageBoxMgr.h"
#include "tests/support/Environment.h"
#include "tests/support/graphics/InputFrames.h"
#include "tests/support/link/QuietGameLink.h"

#include <algorithm>

namespace test
{
PlayerWorldTest::PlayerWorldTest() : server(LoopbackAddress(), {}), socket(CClientSocket::CreateInstance())
{
    SetDataPaths(SampleInstall());
    SetCreatureMgr(&creatures);
    SetCharacterControl(&control);
    EXPECT_TRUE(LoadGameTables(SampleInstall(), "ENG"));
    CRelationRules::GetInstance().Init();
    CRelationRules::GetInstance().SetMode(RelationMode::Homeland);
    network.ownCharacterId = kOwnId;
    EXPECT_TRUE(OpenQuietGameLink(socket));
    server.WaitForClient(standin::Service::Game);
    // The own creature must exist before the next statement looks it up as the controlled one.
    AddCharacter(kOwnId, "Tester", kOwnNation);
    creatures.SetControlledCreature(creatures.GetCreature(kOwnId));
    game.status.character.profile = {.id = kOwnId, .name = "Tester", .classId = 1, .level = 20};
    game.account.nationChosen = true;
    game.CreateGameProcess(0);
    process = game.GetGameProcess();
}

PlayerWorldTest::~PlayerWorldTest()
{
    CMessageBoxMgr::GetInstance().RemoveAll(false);
    game.DestroyGameProcess();
    CNPCMgr::GetInstance().Clear();
    CRelationRules::GetInstance().SetMode(RelationMode::None);
    GetOwnGuildStanding() = {};
    CClientSocket::DestroyInstance();
    UnloadGameTables();
    // Both pointers lead to members of this fixture, which are destroyed right after this body, so
    // they must not stay registered.
    SetCharacterControl(nullptr);
    SetCreatureMgr(nullptr);
}

CharData& PlayerWorldTest::AddCharacter(CreatureId id, const std::string& name, int8_t nation, const CVector3& position)
{
    EXPECT_TRUE(creatures.AddCreatureData(id, position));
    CharData* record = creatures.GetCharDataMgr().GetCharData(id);
    // A record that is already there is reused and overwritten. Otherwise one is made and handed
    // to the manager, which owns it from then on.
    if (!record)
    {
        auto made = std::make_unique<CharData>();
        made->id = id;
        record = creatures.GetCharDataMgr().Add(std::move(made));
    }
    record->name = name;
    record->identity.nation = nation;
    record->vitals.level = 20;
    return *record;
}

CNPCInfo& PlayerWorldTest::AddNPC(CreatureId id, const CVector3& position)
{
    CNPCInfo* npc = CNPCMgr::GetInstance().Add(id);
    EXPECT_NE(npc, nullptr);
    AddCharacter(id, "Keeper", kOwnNation, position);
    return *npc;
}

std::vector<int32_t> PlayerWorldTest::Commands() const
{
    std::vector<int32_t> commands;
    for (const PopupMenuEntry& entry : process->popup.entries)
        commands.push_back(entry.command);
    return commands;
}

void PlayerWorldTest::ClickAt(int x, int y, std::initializer_list<int> keys)
{
    std::vector<int> down(keys);
    down.push_back(VK_LBUTTON);
    // The extra keys stay down in both frames, so only the left button changes between them.
    UpdateInput({x, y}, down);
    UpdateInput({x, y}, {keys.begin(), keys.size()});
}

int PlayerWorldTest::ChooseEntry(size_t index)
{
    const PopupMenuState& popup = process->popup;
    // Entries are 18 pixels apart, so index 2 is clicked at popup.y + 20 + 36. The index is not
    // compared with the number of entries.
    ClickAt(popup.x + 20, popup.y + 20 + 18 * static_cast<int>(index));
    return process->ExecutePopupCommand();
}

std::string PlayerWorldTest::FrontBoxText() const
{
    std::string text;
    if (const CMessageBox* box = CMessageBoxMgr::GetInstance().GetFront())
        for (const std::string& line : box->GetLines())
            text += (text.empty() ? "" : " ") + line;
    return text;
}

bool PlayerWorldTest::ChatShows(const std::string& text) const
{
    const std::vector<std::string> rows = Rows();
    return std::find(rows.begin(), rows.end(), text) != rows.end();
}

void PlayerWorldTest::Flush()
{
    FlushGameLink(server);
}
} // namespace test
