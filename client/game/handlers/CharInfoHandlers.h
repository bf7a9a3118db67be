#pragma once

// What changes the own character outside fights: play time, options, position changes, rewards, skills, retraining
// and renaming.

#include "client/net/protocol/CharacterRecords.h"
#include "client/net/protocol/Reply.h"

class CGameEventHandler;

bool ParseCharBillingTimeoutInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharBillingTimeCheck(CGameEventHandler& link, PacketBytes packet);
bool ParseCharControlOption(CGameEventHandler& link, PacketBytes packet);
bool ParseCharResultNotice(CGameEventHandler& link, PacketBytes packet);
bool ParseCharWarp(CGameEventHandler& link, PacketBytes packet);
bool ParseCharAdminCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharEventReward(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSkillList(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStatusRetrain(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStatusRetrainItem(CGameEventHandler& link, PacketBytes packet);
/// The new name is cut to what the character record's name holds.
bool ParseCharChangeName(CGameEventHandler& link, PacketBytes packet);

/// An empty block: no points, no skills.
void InitSkillBlock(LearnedSkillBlock& block);

/// The amount that an event reward of category 1 shows, and the text that shows it; text 0 for a kind without one.
struct EventRewardLine
{
    int text = 0;
    uint32_t amount = 0;
};
EventRewardLine GetEventRewardLine(uint32_t kind, uint32_t packetAmount);
