#pragma once

#include "client/engine/graphics/mesh/MeshObject.h"
#include "common/base/SingleInstance.h"

/// The meshes that the game places in the world at run time, such as dropped items. They outlast a zone change.
/// Main thread only; the instance must be destroyed before the mesh cache is cleared.
class CInstanceList : public CSingleInstance<CInstanceList>
{
public:
    static constexpr int kNone = -1;

    ~CInstanceList();

    /// Returns an id that is never given out again. The mesh is a file of the instance folder; an empty name has none.
    int Add(std::string_view meshName, const CVector3& position, float yaw);

    // These ignore an unknown id.
    void Remove(int id);
    void Turn(int id, float delta);
    /// Lights it in that colour; 0 is the world's light.
    void SetColor(int id, D3DCOLOR color);

    /// The earliest that was last drawn less than 30 pixels from there on both axes, or `kNone`.
    int FindAtScreen(int x, int y) const;

    void Render(IDirect3DDevice8* device);

private:
    struct Entry
    {
        int id = kNone;
        std::string meshName;
        CMeshObject* mesh = nullptr;
        CVector3 position;
        float yaw = 0;
        D3DCOLOR color = 0;
        std::optional<POINT> screen; ///< Nothing unless it was in view when the list was last drawn.
    };

    Entry* Find(int id);

    int m_nextId = 0;
    std::vector<Entry> m_entries;
};
