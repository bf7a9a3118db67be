#pragma once

// The game link's command table, one registration function a group; no command is registered twice.

class CGameEventHandler;

// Each registers its group's commands in the order of its rows; true when every registration succeeded.

bool RegisterStatusProcess(CGameEventHandler& link);
bool RegisterCommunityProcess(CGameEventHandler& link);
bool RegisterCharInfoProcess(CGameEventHandler& link);
bool RegisterFightProcess(CGameEventHandler& link);
bool RegisterItemProcess(CGameEventHandler& link);
bool RegisterZoneProcess(CGameEventHandler& link);
bool RegisterMoveProcess(CGameEventHandler& link);
bool RegisterQuestProcess(CGameEventHandler& link);
bool RegisterSkillProcess(CGameEventHandler& link);
bool RegisterBattleGroundProcess(CGameEventHandler& link);
bool RegisterCastleProcess(CGameEventHandler& link);
bool RegisterBroadcastProcess(CGameEventHandler& link);
bool RegisterChatProcess(CGameEventHandler& link);

/// All of the above, in their order; every one runs even when an earlier one failed.
bool RegisterAllProcesses(CGameEventHandler& link);
