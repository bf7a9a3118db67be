/*
 * Builds texture paths and tells interface paths from others.
 */
#include "client/engine/graphics/texture/TextureFile.h"

std::optional<std::string> MakeTexturePath(std::string_view folder, std::string_view name)
{
    constexpr std::string_view kExtension = "dds";
    constexpr size_t kMaxPathLength = 255;

    std::string path(folder);
    if (!folder.empty())
        path += '\\';
    path += name;
    if (path.size() < kExtension.size() || path.size() > kMaxPathLength)
        return std::nullopt;
    // Overwrites the last three characters unseen: folder "Data" and name "a.tga" give
    // "Data\a.dds".
    path.replace(path.size() - kExtension.size(), kExtension.size(), kExtension);
    return path;
}

bool IsInterfacePath(std::string_view path)
{
    // Case matters, and the word may stand anywhere.
    return path.find("Interface") != std::string_view::npos;
}
