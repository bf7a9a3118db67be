/*
 * Maps a chat line's type to its text colour through a fixed table that is searched from the
 * front, with white for a type the table does not hold.
 */
#include "client/ui/chat/ChatTypes.h"

#include <algorithm>

namespace
{
struct TypeColor
{
    int type;
    uint32_t color;
};

using namespace ChatType;

// The kinds kNormal, kStall, kCampShop, kNotice15, kGameMaster and kScreenNotice have no row here,
// so they come out white.
constexpr TypeColor kTypeColors[] = {
    {kParty, 0xFF8DB4F4},      {kGuild, 0xFFFFE539},     {kShout, 0xFF35DAC1},          {kNotice8, 0xFFDCDCDC},
    {kNotice9, 0xFFFF8040},    {kWhisper, 0xFFFF80EF},   {kTrade, 0xFFCC80FF},          {kNotice13, 0xFFFF8040},
    {kNation, 0xFFFF8040},     {kDice, 0xFFFF8040},      {kInfo, 0xFF64FF64},           {kNotice, 0xFFFF0000},
    {kNotice130, 0xFFFCEE5C},  {kNotice131, 0xFFFF7800}, {kMemberNews, 0xFFFEFE80},     {kMemberFell, 0xFFFE0000},
    {kMemberRose, 0xFF6FFF7B}, {kProgress, 0xFFFFFF00},  {kGuildApplicant, 0xFF328064}, {kGuildJoined, 0xFF00FFFF},
    {kGuildNews, 0xFF009696},  {kWorld, 0xFFD3DC2C},
};
} // namespace

uint32_t MessageTypeColor(int type)
{
    // Type 129 stops at kNotice and gives 0xFFFF0000; type 15 runs to the end, which must not be
    // dereferenced, and gives 0xFFFFFFFF.
    const auto found = std::ranges::find(kTypeColors, type, &TypeColor::type);
    return found == std::end(kTypeColors) ? 0xFFFFFFFF : found->color;
}
