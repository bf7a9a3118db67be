#pragma once

#include "client/script/image/Abi.h"

#include <array>
#include <span>
#include <vector>

class CByteReader;

namespace script
{

struct BuiltinFixup
{
    Routine routine;
    uint32_t codeOffset;

    bool operator==(const BuiltinFixup&) const = default;
};

using RoutineAddresses = std::array<uint32_t, kRoutineCount>;

/// The words of a script's code that depend on where the script and the built-in routines lie.
class CRelocTable
{
public:
    /// The word holds an offset into the data area.
    void AddCodeFixup(uint32_t codeOffset) { m_data.push_back(codeOffset); }
    /// The word holds an offset into the constant area.
    void AddConstFixup(uint32_t codeOffset) { m_constants.push_back(codeOffset); }
    void AddBuiltinCall(Routine routine, uint32_t codeOffset) { m_builtins.push_back({routine, codeOffset}); }
    void Clear();

    const std::vector<uint32_t>& DataFixups() const { return m_data; }
    const std::vector<uint32_t>& ConstFixups() const { return m_constants; }
    const std::vector<BuiltinFixup>& BuiltinFixups() const { return m_builtins; }

    /// Replaces the lists by those at the start of an image; false when they do not lie inside it.
    bool Read(CByteReader& in);
    /// Whether every fix-up lies inside code of this size and names a routine that exists.
    bool Fits(size_t codeSize) const;
    /// The table must fit the code.
    void Relocate(std::span<uint8_t> code, uint32_t dataBase, uint32_t constantBase,
                  const RoutineAddresses& routines) const;

private:
    std::vector<uint32_t> m_data;
    std::vector<uint32_t> m_constants;
    std::vector<BuiltinFixup> m_builtins;
};

} // namespace script
