/*
 * Holds one standing, built on first use with rank 3 and the default rights.
 */
#include "client/game/guild/OwnGuild.h"

GuildRights OwnGuildStanding::DefaultGuildRights()
{
    GuildRights rights{};
    for (size_t i = 0; i < GuildRight::kUsedCount; ++i)
        rights[i] = 1;
    return rights;
}

OwnGuildStanding& GetOwnGuildStanding()
{
    static OwnGuildStanding standing;
    return standing;
}
