#include "client/script/image/RelocTable.h"

#include "client/script/image/Word.h"
#include "common/base/ByteReader.h"

#include <algorithm>

namespace script
{

void CRelocTable::Clear()
{
    *this = {};
}

bool CRelocTable::Read(CByteReader& in)
{
    const auto [dataCount, constantCount, builtinCount] = in.Array<int32_t, 3>();
    m_data = in.Vector<uint32_t>(dataCount);
    m_constants = in.Vector<uint32_t>(constantCount);
    m_builtins = in.Vector<BuiltinFixup>(builtinCount);
    return in.Ok();
}

bool CRelocTable::Fits(size_t codeSize) const
{
    const auto inside = [&](uint32_t offset) { return WordFits(offset, codeSize); };
    const auto valid = [&](const BuiltinFixup& fixup) {
        return static_cast<uint32_t>(fixup.routine) < kRoutineCount && inside(fixup.codeOffset);
    };
    return std::ranges::all_of(m_data, inside) && std::ranges::all_of(m_constants, inside) &&
           std::ranges::all_of(m_builtins, valid);
}

void CRelocTable::Relocate(std::span<uint8_t> code, uint32_t dataBase, uint32_t constantBase,
                           const RoutineAddresses& routines) const
{
    for (const uint32_t offset : m_data)
        StoreWord(&code[offset], LoadWord(&code[offset]) + dataBase);
    for (const uint32_t offset : m_constants)
        StoreWord(&code[offset], LoadWord(&code[offset]) + constantBase);
    for (const BuiltinFixup& fixup : m_builtins)
        StoreWord(&code[fixup.codeOffset], routines[static_cast<size_t>(fixup.routine)]);
}

} // namespace script
