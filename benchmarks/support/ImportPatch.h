#pragma once

// Replaces functions that the loaded modules import, by name, in their import tables, and puts the originals back when
// it goes. What a module calls inside itself, or finds by GetProcAddress, is not replaced.

#include <string_view>
#include <utility>
#include <vector>

namespace bench
{
class CImportPatch
{
public:
    /// A function's name and the function that stands in for it.
    using Replacement = std::pair<std::string_view, void*>;

    /// In every module loaded now but `spared`, the exporter of the originals, which would otherwise call itself.
    CImportPatch(std::vector<Replacement> replacements, const void* spared);
    ~CImportPatch();
    CImportPatch(const CImportPatch&) = delete;
    CImportPatch& operator=(const CImportPatch&) = delete;

    /// How many import entries were replaced: 0 would leave a count that the replacements keep at 0.
    int Replaced() const { return static_cast<int>(m_slots.size()); }

private:
    struct Slot
    {
        void** slot;
        void* original;
    };

    void PatchModule(void* module);

    std::vector<Replacement> m_replacements;
    std::vector<Slot> m_slots;
};
} // namespace bench
