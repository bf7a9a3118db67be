/*
 * Declares the packet handlers for combat, character status and skills, with one helper for hit
 * effects. The handlers share one signature, the link and the packet in and a bool out, which lets
 * CommandTable.cpp list them as rows of its tables. A handler has no effect on incoming packets
 * until its row there has been registered.
 */
#pragma once

// The fight, status and skill handlers of the game link.

#include "client/net/protocol/Reply.h"

// Forward declarations are enough, because these types appear here only by reference or pointer. A
// source file that uses their members has to include the full definitions.
class CGameEventHandler;
class TAVCreature;
struct AttackRecord;

// Attack results.
bool ParseCharAttack(CGameEventHandler& link, PacketBytes packet);
bool ParseCharAttacked(CGameEventHandler& link, PacketBytes packet);
bool ParseCharAttackInfo(CGameEventHandler& link, PacketBytes packet);
/// The skill's hit effect on one defender; `attacker` may be null.
void ShowSkillHitEffect(const AttackRecord& attack, TAVCreature& defender, TAVCreature* attacker);

// Respawn, experience, duels and the other fight-process packets.
bool ParseCharRespawn(CGameEventHandler& link, PacketBytes packet);
bool ParseCharRespawnQueue(CGameEventHandler& link, PacketBytes packet);
bool ParseCharRespawnWaitCancel(CGameEventHandler& link, PacketBytes packet);
bool ParseCharRespawnInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharRespawnAreaInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharAwardExp(CGameEventHandler& link, PacketBytes packet);
bool ParseCharDuelCmd(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPartyDuelInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharPeaceMode(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStatueInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharCameraScript(CGameEventHandler& link, PacketBytes packet);
bool ParseCharEquipDurability(CGameEventHandler& link, PacketBytes packet);

// The character's status.
bool ParseCharLevelUp(CGameEventHandler& link, PacketBytes packet);
bool ParseCharIncreasePoint(CGameEventHandler& link, PacketBytes packet);
bool ParseCharHPRegen(CGameEventHandler& link, PacketBytes packet);
bool ParseCharClassUpgrade(CGameEventHandler& link, PacketBytes packet);
bool ParseCharQuickSlotMove(CGameEventHandler& link, PacketBytes packet);
bool ParseCharStateFlag(CGameEventHandler& link, PacketBytes packet);

// Skills, status effects, summons and casts.
bool ParseCharSkillCreate(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSkillErase(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSkillLock(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSkillUnLock(CGameEventHandler& link, PacketBytes packet);
bool ParseCharEnchantInfo(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSummon(CGameEventHandler& link, PacketBytes packet);
bool ParseCharSkillEffectInfo(CGameEventHandler& link, PacketBytes packet);
// Its command is registered with the items, by RegisterItemProcess, and not with the skill group.
bool ParseCharCastObject(CGameEventHandler& link, PacketBytes packet);
