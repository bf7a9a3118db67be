#pragma once

#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/graphics/device/Direct3D.h"

#include <map>
#include <memory>
#include <string>

/// The character library as a whole: its start-up, its folders and device, the descriptions of every model, and its
/// release at shutdown. Main thread only.
class CY3DCharacterModel
{
public:
    /// Fixes the folders, prepares the texture pool and the glow pass, reads every "*.GCMDS" of `dataFolder` and
    /// "ChrEvent.EDS". A failure is shown in a box captioned "Y3D" and answers false.
    static bool _Init(std::string_view dataFolder, IDirect3DDevice8* device);
    /// Frees everything the library holds, in a fixed order.
    static void ReleaseAll();
    static void DeleteDescriptions();

    /// Reads each description of the data folder that matches `pattern` into the description map. `errorText` says
    /// what failed, or "None".
    static bool _BuildCMDSList(std::string& errorText, std::string_view pattern);

    /// Null for an id that names no description.
    static const CY3DChrModelDesc* FindDescription(Y3DId fileName);

    /// With a separator at the end.
    static const std::string& GetDataFolder();
    static IDirect3DDevice8* GetDevice();
};
