#include "login/patch/LocalVersion.h"

#include "common/base/Format.h"
#include "login/patch/PartialFile.h"

#include <cstdlib>

namespace
{
std::string PathIn(std::string_view installFolder)
{
    return std::string(installFolder) + "/versioninfo.dat";
}
} // namespace

uint32_t ReadLocalVersion(std::string_view installFolder)
{
    const Bytes file = ReadWholeFile(PathIn(installFolder)).value_or(Bytes());
    return std::strtoul(std::string(AsText(file)).c_str(), nullptr, 10);
}

bool WriteLocalVersion(std::string_view installFolder, uint32_t version, std::string temporaryPath)
{
    // The letter after the number is part of the format.
    CPartialFile file(PathIn(installFolder), std::move(temporaryPath));
    return file.Append(AsBytes(Format("%ul", version))) && file.Commit();
}
