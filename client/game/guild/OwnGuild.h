#pragma once

// The player's rank in the own guild and the guild's rights record. The guild rights window shows and edits them, the
// guild replies set them, and whoever offers a guild action asks them first.

#include "client/net/protocol/GuildRecords.h"

#include <cstddef>
#include <cstdint>

namespace GuildRank
{
constexpr uint8_t kMaster = 1;
constexpr uint8_t kSecond = 2;
constexpr uint8_t kMember = 3;
/// A member who set his own rank down.
constexpr uint8_t kLowered = 4;
/// An applicant whose application is pending.
constexpr uint8_t kApplicant = 5;
} // namespace GuildRank

/// The rights bytes that other windows read: each holds the highest rank that may use the right.
namespace GuildRight
{
constexpr size_t kSafeWithdraw = 2;
constexpr size_t kApplicants = 4;
constexpr size_t kSafePayOut = 5;
constexpr size_t kExpel = 7;
/// Bytes 0 to 12 are in use; the rest are 0.
constexpr size_t kUsedCount = 13;
} // namespace GuildRight

struct OwnGuildStanding
{
    /// 3 until the server says otherwise.
    uint8_t rank = GuildRank::kMember;
    GuildRights rights = DefaultGuildRights();

    /// Bytes 0 to 12 are 1, the rest 0.
    static GuildRights DefaultGuildRights();
    /// 0 for a byte beyond the record.
    uint8_t Right(size_t index) const { return index < rights.size() ? rights[index] : 0; }
};

/// The lowest level at which a character joins a guild, by an invitation or by applying, and the refusal below it,
/// formatted with that level.
constexpr int32_t kGuildJoinLevel = 1;
constexpr int kGuildJoinLevelText = 1095;
/// "Already a member of a guild.": an application to a guild from a member of the own one, and the hire of a
/// character whose mercenary mark is 2.
constexpr int kAlreadyInGuildText = 4055;

/// The one standing; main thread only.
OwnGuildStanding& GetOwnGuildStanding();
inline uint8_t GetOwnGuildRank()
{
    return GetOwnGuildStanding().rank;
}
inline uint8_t GetOwnGuildRight(size_t index)
{
    return GetOwnGuildStanding().Right(index);
}
