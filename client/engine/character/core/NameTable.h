#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

/// The id of a name of the character files. The low 14 bits are the number of the table that issued it, the upper
/// bits a serial number that starts at 1 in each table.
using Y3DId = int32_t;

/// No name ever receives it, and every id field starts as it.
constexpr Y3DId kNullId = 0;

/// Turns names into small integers once, so that the library compares, stores and looks up integers afterwards.
/// Names compare without regard to ASCII case; the form interned first is the one kept. Names are never removed.
class CY3DNameTable
{
public:
    /// Takes the next table number of a counter that runs from 1 to 1023 and then starts at 1 again.
    CY3DNameTable();
    CY3DNameTable(const CY3DNameTable&) = delete;
    CY3DNameTable& operator=(const CY3DNameTable&) = delete;

    Y3DId Intern(std::string_view name);
    /// The null id for a name never interned, and for a null pointer.
    Y3DId Find(std::string_view name) const;
    Y3DId Find(const char* name) const { return name ? Find(std::string_view(name)) : kNullId; }
    /// "" for an id that this table did not issue.
    const std::string& GetName(Y3DId id) const;

    int GetTableNumber() const { return m_number; }
    int GetCount() const { return static_cast<int>(m_names.size()); }

private:
    struct CaseHash
    {
        using is_transparent = void;
        size_t operator()(std::string_view name) const;
    };
    struct CaseEqual
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    int m_number;
    std::unordered_map<std::string, Y3DId, CaseHash, CaseEqual> m_ids;
    std::vector<std::string> m_names; ///< By serial number - 1.
};

/// The nine tables of the library, built in this order, so that they receive the numbers 1 to 9.
struct CY3DNameTables
{
    CY3DNameTable skeletonParts; ///< "skelpart" names, attachment holders, bone lookups such as "HEAD"
    CY3DNameTable motionSheets;
    CY3DNameTable motions;
    CY3DNameTable fileNames; ///< descriptions, packs, meshes, textures, and the full paths of cached packs
    CY3DNameTable slots;     ///< static, outfit and attachment slots such as "FACE" and "WEAPON"
    CY3DNameTable outfitSets;
    CY3DNameTable attachmentSets;
    CY3DNameTable events; ///< animation events, their arguments and the names of the event-sound map
    CY3DNameTable spare;  ///< Never used.
};

CY3DNameTables& Y3DNames();
