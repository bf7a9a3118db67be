/*
 * Computes the bucket key of request paths and holds the texture table, created at its first use.
 */
#include "client/engine/character/RequestTable.h"

int32_t HashRequestPath(std::string_view path)
{
    uint32_t hash = 0;
    // "ab" gives 1 * 97 + 2 * 98 = 293; the unsigned sum wraps on overflow.
    for (uint32_t place = 1; const char c : path)
        hash += place++ * static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    return static_cast<int32_t>(hash);
}

CY3DTextureRequestTable& TextureRequestTable()
{
    static CY3DTextureRequestTable table;
    return table;
}
