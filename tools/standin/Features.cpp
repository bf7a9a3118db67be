// Every feature of features/, in the order in which the server asks them. Where several features answer one command,
// they answer in this order, and turns that fall due together come in it too (the chants' upkeep, the regeneration, the
// world); where a place below matters, the line says why.

#include "tools/standin/Responders.h"

#include <cstddef>
#include <iterator>
#include <type_traits>
#include <utility>

namespace standin
{
#define FEATURE(add) void add(CResponders& responders);
#include "StandinFeatures.inl"
#undef FEATURE

namespace
{
using Feature = void (*)(CResponders& responders);

constexpr Feature kFeatures[] = {
    AddAdvancement,
    AddAuth,
    AddBattle,
    // A chat word of a staged camp gets its record ahead of the chat's own answer, a siege word behind it.
    AddCamps,
    AddCasting,
    AddChantUpkeep,
    AddCharSelect,
    AddChat,
    AddCombat,
    AddCompound,
    AddDuel,
    AddEquipmentExchange,
    AddGraft,
    AddGuild,
    AddItemUse,
    // The items and the stall answer a move before the world takes the character's new place, and so see him where
    // the move before left him; at the login they only forget what they showed.
    AddItems,
    AddLauncher,
    // The logout closes the link; the end of the stay that the play time counts follows it.
    AddLogout,
    AddNotices,
    AddOptions,
    AddPing,
    AddPlayTime,
    AddRegeneration,
    AddSiege,
    AddSlots,
    AddStall,
    AddStatus,
    AddTrade,
    AddUpgrade,
    // The features below answer the character login once the world has answered it and knows the character.
    AddWorld,
    AddQuest,
    AddWorldBindings,
    AddWorldSocial,
};

// Each feature's place in the list, counted through the type of its address, which the compiler compares where it
// cannot compare the addresses themselves.
template <Feature feature>
struct Named
{
};

template <Feature feature, size_t... place>
constexpr int TimesListed(std::index_sequence<place...>)
{
    return (int{std::is_same_v<Named<kFeatures[place]>, Named<feature>>} + ... + 0);
}

template <Feature feature>
constexpr int kTimesListed = TimesListed<feature>(std::make_index_sequence<std::size(kFeatures)>());

// A file of features/ whose function the list leaves out, or holds twice, fails here by its name.
#define FEATURE(add)                                                                                                   \
    static_assert(kTimesListed<add> > 0, #add " is missing from kFeatures");                                           \
    static_assert(kTimesListed<add> < 2, #add " is listed twice in kFeatures");
#include "StandinFeatures.inl"
#undef FEATURE
} // namespace

CResponders CResponders::AllFeatures()
{
    CResponders responders;
    for (const Feature add : kFeatures)
        add(responders);
    return responders;
}
} // namespace standin
