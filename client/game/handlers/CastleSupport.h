#pragma once

// What the castle, camp, siege and war handlers share: the error word, the texts they show, the prototypes of siege
// objects, their models and their removal.

#include "client/core/NetworkData.h"
#include "client/game/creature/CreatureManager.h"
#include "client/game/handlers/KeepReply.h"
#include "client/gamedata/relation/SiegeObjectTypes.h"
#include "client/net/protocol/Reply.h"
#include "client/ui/chat/ChatTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct CharData;
struct MonsterProtoType;

namespace siege
{
/// Where the log lines of the castle handlers say they come from.
constexpr std::string_view kLogSource = ".\\EventHandler\\GameProcess\\CastleProcess";

struct ErrorText
{
    uint16_t code;
    int text;
};

/// A plain message box with the text of `code`; nothing for a code the table lacks.
void ShowErrorText(std::span<const ErrorText> texts, uint16_t code);
void ShowText(int text, uint32_t style = 0);
/// A chat line from the own character.
void AddLine(std::string_view text, int type);
/// A screen notice for 30 seconds that replaces an equal one.
void AddNotice(std::string_view text, uint32_t colour);
/// The creature's character data record; null without the creature or the record.
CharData* RecordOf(const TAVCreature* creature);
/// Whether the creature is a siege object that the own character commands.
bool OwnedByMe(const TAVCreature* creature);
/// Asks for a guild that the guild table does not know yet; nothing for 0.
void RequestGuild(uint32_t guildId);
/// In the castle zone 8 only: the siege-flag state byte and the flags that the terrain shows.
void SwitchSiegeFlags(uint8_t stateByte, int flags);
/// The name of nations 1 and 2 in the castle lines; empty for others.
std::string NationName(uint8_t nation);

bool IsCampKind(uint16_t kind);
/// "LongSeigeWeapon" and the others, for the control object; null for kinds without a control module.
const char* VehicleKindName(uint16_t kind);
/// The structure mesh that a camp object of this kind shows at this stage; -1 for none.
int32_t CampMeshIndex(uint16_t kind, uint8_t stage);

/// The prototype of a kind at a stage and upgrade steps, in 16 bits as the server counts.
uint16_t PrototypeOf(uint16_t kind, uint8_t stage, uint8_t upgradeStep, uint8_t secondUpgradeStep);
const MonsterProtoType* FindPrototype(uint16_t prototype);

/// Gives the creature a new model of its file at its own place, the old one going back destroyed. False when none came.
bool ReloadModel(TAVCreature& creature, const StructurePlacement& structure);

/// Removes a siege object: unseats its riders (the own character first becomes the controlled creature again),
/// unlinks it from a castle and from the control modules, and deletes it, forced.
void DeleteSiegeObject(CreatureId id);

/// A rider boards a vehicle through the game process. For the player it then shows the target window, hides the
/// other windows and makes the world controllable. True when the player boarded.
bool BoardVehicle(uint16_t kind, CreatureId rider, CreatureId vehicle);
/// A rider leaves a vehicle through the game process; true when it was the player.
bool LeaveVehicle(CreatureId rider, CreatureId vehicle);

/// The NPC that serves a camp.
constexpr CreatureId kCampNpcId = 0x70000001;
/// Whether the camp's NPC serves the player: the camp that the camp list found last belongs to the player's nation
/// (the nation of its creature's record). `whenNoCamp` answers while the list has no such camp.
bool CampNpcServes(bool whenNoCamp);

/// The player boarded a vehicle of `kind`: a siege or castle weapon lends its skill, which becomes the selected skill
/// while the old selection is remembered; the drop ship clears both; other kinds change nothing.
void LendVehicleSkill(uint16_t kind);
/// The player left a vehicle: the remembered selection is selected again and the lent skill goes.
void ReturnVehicleSkill();

/// A warp of the own character to `point` (metres), marked in the network data, through the game link.
void SendOwnWarp(const CVector3& point);

} // namespace siege
