#include "tests/client/ui/community/CommunityTest.h"

namespace test
{
CommunityTest::CommunityTest() : TLinkedWindowTest(standin::CResponders::AllFeatures())
{
    NameOwnCharacter(kOwnId, "Me");
    game.status.character.profile.classId = 1;
}

FriendRecord CommunityTest::Contact(CreatureId id, std::string_view name, uint32_t presence, uint32_t flags)
{
    return {.id = id, .flags = flags, .name = std::string(name), .classId = 2, .level = 7, .presence = presence};
}
} // namespace test
