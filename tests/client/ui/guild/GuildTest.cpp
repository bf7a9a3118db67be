/*
 * Builds the world that each guild test starts from, with the guild table and link pointing at the
 * fixture's own members before the window exists, and undoes it in reverse.
 */
#include "tests/client/ui/guild/GuildTest.h"

#include "client/game/guild/GuildLink.h"
#include "client/game/guild/OwnGuild.h"

namespace test
{
GuildTest::GuildTest()
{
    NameOwnCharacter(kOwnId, "Me");
    game.status.character.profile.level = 10;
    game.account.nation = 1;
    AddOwnCreature();
    SetGuildTable(&table);
    SetGuildLink(&requests);
    GetOwnGuildStanding() = {};
    window = std::make_unique<CGuildDlg>();
}

GuildTest::~GuildTest()
{
    RemoveBoxes();
    // Reset here, the window goes while link and table are still set; as a member it would outlive
    // this body.
    window.reset();
    GetOwnGuildStanding() = {};
    SetGuildLink(nullptr);
    SetGuildTable(nullptr);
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
} // namespace test
