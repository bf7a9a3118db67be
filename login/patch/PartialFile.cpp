#include "login/patch/PartialFile.h"

#include "common/platform/Win32.h"

namespace
{
void ClearProtection(const std::string& path)
{
    constexpr DWORD kProtection = FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY;
    const DWORD attributes = GetFileAttributesA(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kProtection))
        SetFileAttributesA(path.c_str(), attributes & ~kProtection);
}
} // namespace

CPartialFile::CPartialFile(std::string path, std::string temporaryPath)
    : m_path(std::move(path)), m_temporaryPath(std::move(temporaryPath)),
      m_stream(OpenFileStream(m_temporaryPath, "wb"))
{
}

CPartialFile::~CPartialFile()
{
    m_stream.reset();
    RemoveFile(m_temporaryPath);
}

bool CPartialFile::Append(ByteView bytes)
{
    if (m_stream && std::fwrite(bytes.data(), 1, bytes.size(), m_stream.get()) != bytes.size())
        m_stream.reset();
    return m_stream != nullptr;
}

bool CPartialFile::Commit()
{
    if (!m_stream || std::fclose(m_stream.release()) != 0)
        return false;
    ClearProtection(m_path);
    return MoveFileExA(m_temporaryPath.c_str(), m_path.c_str(), MOVEFILE_REPLACE_EXISTING);
}
