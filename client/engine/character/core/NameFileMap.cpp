#include "client/engine/character/core/NameFileMap.h"

#include "common/base/Installation.h"
#include "common/base/TextTokenizer.h"

bool CY3DNameFileMap::Load(const std::string& path, std::string_view folder, CY3DNameTable& names)
{
    CTextTokenizer tokens;
    if (!tokens.Open(path, kInstallation.textKey))
        return false;
    return Load(tokens, folder, names);
}

bool CY3DNameFileMap::Load(CTextTokenizer& tokens, std::string_view folder, CY3DNameTable& names)
{
    std::string prefix(folder);
    if (prefix.empty() || (prefix.back() != '/' && prefix.back() != '\\'))
        prefix += '/';

    while (const auto name = tokens.NextToken())
    {
        const Y3DId id = names.Intern(*name);
        if (m_paths.contains(id))
            return false;
        const auto file = tokens.NextToken();
        if (!file)
            return false;
        m_paths.emplace(id, prefix + std::string(*file));
    }
    return true;
}

const std::string& CY3DNameFileMap::Get(Y3DId id) const
{
    static const std::string kNone;
    const auto found = m_paths.find(id);
    return found == m_paths.end() ? kNone : found->second;
}

CY3DNameFileMap& EventSoundMap()
{
    static CY3DNameFileMap map;
    return map;
}
