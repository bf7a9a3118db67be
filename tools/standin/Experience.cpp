/*
 * Adds awarded experience to the server's world state and raises the character by at most one
 * level per award. The award goes to the client first; if a level follows, the state is brought up
 * to date before the notice is built from it. The new level, points and attributes are also copied
 * to the character's slot.
 */
#include "tools/standin/Experience.h"

#include "client/gamedata/status/Experience.h"
#include "client/gamedata/tables/ClassTable.h"
#include "common/base/ByteWriter.h"
#include "tools/standin/CharSelectState.h"
#include "tools/standin/Server.h"
#include "tools/standin/WorldState.h"

#include <algorithm>

namespace standin
{
namespace
{
// Index i here belongs to index i of ownAttributes, so the order and the length of the two must
// agree.
constexpr RequirementKind kAttributeKinds[] = {RequirementKind::Strength, RequirementKind::Dexterity,
                                               RequirementKind::Constitution, RequirementKind::Intelligence,
                                               RequirementKind::Wisdom};

void RiseALevel(CServer& server, WorldState& world)
{
    const uint8_t level = world.ownLevel;
    const uint8_t next = static_cast<uint8_t>(level + 1);
    for (size_t i = 0; i < world.ownAttributes.size(); ++i)
    {
        // Only the difference between the two levels' class values is added, so whatever else the
        // attribute holds is kept: with class values 20 and 22, an attribute of 35 becomes 37.
        const int growth = GetClassAttributeAtLevel(world.ownClass, kAttributeKinds[i], next) -
                           GetClassAttributeAtLevel(world.ownClass, kAttributeKinds[i], level);
        world.ownAttributes[i] = static_cast<uint16_t>(world.ownAttributes[i] + growth);
    }
    world.ownLevel = next;
    world.RestoreOwnVitals();
    // The character list and the next login show the character as it is now.
    for (SlotCharacter& slot : server.State<CharSelectState>().slots)
        if (slot.id != 0 && slot.id == world.characterId)
        {
            slot.level = world.ownLevel;
            slot.unspentPoints = world.ownUnspentPoints;
            slot.attributes = world.ownAttributes;
        }
}
} // namespace

void AwardExperience(CConnection& client, uint32_t amount)
{
    CServer& server = client.Server();
    WorldState& world = server.State<WorldState>();
    world.ownExperience += amount;
    CByteWriter award;
    award.U32(world.characterId).U32(amount);
    client.Send({.command = Command::CharAwardExp, .body = award.Take()});

    const uint64_t needed = GetExperienceToNextLevel(world.ownLevel);
    if (world.ownLevel >= kMaxCharacterLevel || world.ownExperience < needed)
        return;
    // One level at a time, and never a whole one more, as the client counts it.
    const uint64_t nextNeeded = GetExperienceToNextLevel(world.ownLevel + 1u);
    // The subtraction cannot wrap, as less than the need has returned above. With needs of 100 and
    // then 150, an experience of 400 leaves 300 and is cut to 149; a next need of 0 leaves 0.
    world.ownExperience = std::min(world.ownExperience - needed, nextNeeded == 0 ? 0 : nextNeeded - 1);
    RiseALevel(server, world);

    CByteWriter notice;
    notice.U16(world.ownUnspentPoints);
    for (const uint16_t attribute : world.ownAttributes)
        notice.U16(attribute);
    notice.U32(world.characterId).U8(world.ownLevel);
    client.Send({.command = Command::CharLevelUp, .body = notice.Take()});
}
} // namespace standin
