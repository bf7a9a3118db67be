#pragma once

#include "client/engine/character/core/NameTable.h"

#include <map>
#include <string>
#include <string_view>

class CTextTokenizer;

/// Maps the id of a name to a file path. The library's one instance is the event-sound map, which turns the argument
/// of a sound event into the path of its sound.
class CY3DNameFileMap
{
public:
    virtual ~CY3DNameFileMap() = default;

    /// Pairs of a name and a file, to the end of the file; the names are interned in `names`, the paths are
    /// `folder`, a separator and the file as written. A repeated name, or a name without its file, fails, keeping
    /// the entries before it.
    bool Load(const std::string& path, std::string_view folder, CY3DNameTable& names);
    bool Load(CTextTokenizer& tokens, std::string_view folder, CY3DNameTable& names);

    /// "" when the id has no entry.
    const std::string& Get(Y3DId id) const;
    const std::string& GetPath(Y3DId id) const { return Get(id); }
    size_t GetCount() const { return m_paths.size(); }

private:
    std::map<Y3DId, std::string> m_paths;
};

CY3DNameFileMap& EventSoundMap();
