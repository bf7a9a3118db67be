/*
 * Holds one file's bytes and a view of those still unread, which `Open` resets and each successful
 * `Read` shortens from the front.
 */
#include "client/engine/graphics/mesh/MeshFile.h"

#include "client/engine/graphics/texture/TextureFile.h"
#include "common/base/File.h"
#include "common/platform/SystemBox.h"

#include <algorithm>

void CMeshFile::Open(std::string_view name)
{
    // A file that opens but cannot be read whole shows no box.
    if (!ReadWholeFileInto(name, m_data) && !OpenFileStream(name, "rb"))
        ShowSystemBox(name, kPlainBoxCaption);
    m_remaining = m_data;
}

bool CMeshFile::Read(MutableByteView destination)
{
    if (destination.size() > m_remaining.size())
        return false;
    std::copy_n(m_remaining.begin(), destination.size(), destination.begin());
    m_remaining = m_remaining.subspan(destination.size());
    return true;
}
