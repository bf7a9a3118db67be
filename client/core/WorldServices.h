#pragma once

// The world's key switches, and the refreshes of the own creature's equipment view and of the terrain around the
// camera.

#include <cstdint>

void SwitchWeaponSetByKey();
/// Copies the weapon set, riding flag and equipment of the player's status to the own creature; 0 without one.
int32_t RefreshOwnEquipmentView();
/// Marks the terrain's view sector as unknown and loads the sectors around the camera at once.
void ResetTerrainSectors();
