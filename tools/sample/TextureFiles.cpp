/*
 * Encodes an image as DDS and stores it twice: paths that start with "Interface", in that case,
 * share the full bytes, others are halved and encoded again.
 */
#include "tools/sample/TextureFiles.h"

#include "common/base/File.h"
#include "tools/sample/writers/DdsWriter.h"

namespace sample
{
void WriteTexture(CInstall& install, std::string_view path, const Image& image, PixelFormat format, MipLevels levels)
{
    const Bytes full = WriteDds(image, format, levels);
    install.Write(JoinPath("Texture", path), full);
    install.Write(JoinPath("LowTexture", path),
                  path.starts_with("Interface") ? full : WriteDds(HalveImage(image), format, levels));
}
} // namespace sample
