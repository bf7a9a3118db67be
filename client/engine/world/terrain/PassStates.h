#pragma once

// The device states under which the terrain draws each kind of thing. They are meant to be set in this order, since
// each builds on what the ones before it left.

#include "client/engine/graphics/device/Direct3D.h"

void SetGroundStates(IDirect3DDevice8* device);
void SetHouseStates(IDirect3DDevice8* device);
void SetObjectStates(IDirect3DDevice8* device);
void SetWaterStates(IDirect3DDevice8* device);
void SetTreeStates(IDirect3DDevice8* device);
void SetMapEffectStates(IDirect3DDevice8* device);

void DisableLights(IDirect3DDevice8* device);
void SetWhiteMaterial(IDirect3DDevice8* device);

/// Stage 0's addressing, in both directions.
void SetFirstStageAddressing(IDirect3DDevice8* device, D3DTEXTUREADDRESS mode);
