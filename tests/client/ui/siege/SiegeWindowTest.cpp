/*
 * Sets up the level 10 player and routes requests into the fixture's own log, which the destructor
 * must unlink before that member dies.
 */
#include "tests/client/ui/siege/SiegeWindowTest.h"

#include "client/game/guild/OwnGuild.h"
#include "client/ui/siege/SiegeLink.h"

namespace test
{
SiegeWindowTest::SiegeWindowTest()
{
    NameOwnCharacter(kOwnId, "Me");
    game.status.character.profile.level = 10;
    own = AddOwnCreature();
    SetSiegeLink(&requests);
    GetOwnGuildStanding() = {};
}

SiegeWindowTest::~SiegeWindowTest()
{
    RemoveBoxes();
    GetOwnGuildStanding() = {};
    SetSiegeLink(nullptr);
}
} // namespace test
