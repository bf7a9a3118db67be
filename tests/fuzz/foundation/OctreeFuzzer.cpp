#include "common/base/OctreeNode.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CByteReader in({data, size});
    std::vector<uint32_t> visits(in.Vector<std::array<CVector3, 3>>(in.U32()).size());

    // A tree that failed to load must be as safe to query as one that did not.
    COctreeNode root;
    root.Load(in);
    root.FitsTable(visits.size());

    float entry = 0;
    float exit = 0;
    root.IntersectRay({-10, 50, 60}, {0.6f, 0, 0.8f}, entry, exit);
    std::vector<uint32_t> found;
    root.CollectSphere({100, 0, 100}, 50, visits, found);
    root.CollectSegment({0, 0, 400}, {0.6f, 0, -0.8f}, 500, visits, found);
    if (found.size() > visits.size())
        std::abort();
    return 0;
}
