#include "client/engine/character/core/Descriptions.h"

#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/Text.h"

#include <algorithm>
#include <vector>

namespace
{
bool Matches(std::string_view pattern, std::string_view name)
{
    if (pattern.empty())
        return name.empty();
    if (pattern.front() == '*')
    {
        for (size_t skip = 0; skip <= name.size(); ++skip)
            if (Matches(pattern.substr(1), name.substr(skip)))
                return true;
        return false;
    }
    if (name.empty() || (pattern.front() != '?' && ToLower(pattern.front()) != ToLower(name.front())))
        return false;
    return Matches(pattern.substr(1), name.substr(1));
}

std::vector<std::string> ListMatching(std::string_view folder, std::string_view pattern)
{
    std::vector<std::string> names = ListFiles(folder);
    std::erase_if(names, [&](const std::string& name) { return !Matches(pattern, name); });
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

CY3DDescriptionMap& DescriptionMap()
{
    static CY3DDescriptionMap descriptions;
    return descriptions;
}

bool BuildDescriptionList(std::string_view folder, std::string_view pattern, std::string& errorText)
{
    errorText = "None";
    const std::vector<std::string> names = ListMatching(folder, pattern);
    if (names.empty())
    {
        errorText = "-1 == lFindHandle";
        return false;
    }

    for (size_t count = 0; count < names.size(); ++count)
    {
        const std::string& name = names[count];
        const std::string_view fileName = std::string_view(name).substr(name.find_last_of('\\') + 1);
        const Y3DId id = Y3DNames().fileNames.Intern(fileName);
        auto description = std::make_unique<CY3DChrModelDesc>();
        if (!description->Load(fileName, folder))
        {
            errorText = Format("%d:%s Load faild", static_cast<int>(count), std::string(fileName).c_str());
            return false;
        }
        if (DescriptionMap().contains(id))
        {
            errorText = Format("%d:%s Find faild", static_cast<int>(count), std::string(fileName).c_str());
            return false;
        }
        DescriptionMap().emplace(id, std::move(description));
    }
    return true;
}
