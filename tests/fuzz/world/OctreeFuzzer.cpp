/*
 * Builds a collision octree from arbitrary bytes and queries it around one fixed body.
 */
#include "client/engine/world/format/BodyContacts.h"
#include "client/engine/world/format/CollisionOctree.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CCollisionOctree octree;
    // The result goes unchecked, so the queries also run on whatever a refused input leaves
    // behind.
    octree.Read({data, size});

    const CVector3 body{300, 85, 200};
    CCollisionOctree::Triangles found;
    octree.QueryBox(body, 585, found);
    octree.QuerySegment(body, kAxisX, 1000, found);
    octree.HitSegment(body, -kAxisZ, 1000);

    CBodyContacts contacts;
    for (const OctreeTriangle* triangle : found)
        contacts.AddHouseTriangle(triangle->corners, body, {});
    return 0;
}
