/*
 * Chooses a reader by a file name's extension and hands it out as a CAudioFile. CWaveAudioFile
 * wraps CWaveFile and turns its failed HRESULTs into SoundError, while Ogg files go to COGGFile.
 */
#include "login/audio/AudioFile.h"

#include "common/base/File.h"
#include "common/base/Text.h"
#include "common/platform/WaveFile.h"
#include "login/audio/OGGFile.h"
#include "login/audio/SoundError.h"

namespace
{
class CWaveAudioFile final : public CAudioFile
{
public:
    explicit CWaveAudioFile(const std::string& path) : CAudioFile(path)
    {
        // Throwing here means that no object exists whose reader is not open.
        if (const HRESULT result = m_reader.Open(path); FAILED(result))
            ThrowSoundError("Cannot open wave file : %s, ErrorCode : 0x%x", path, result);
    }

    const PcmFormat& GetFormat() const override { return m_reader.GetFormat(); }
    uint32_t GetSize() const override { return m_reader.GetSize(); }
    void Reset() override { CheckSound(m_reader.ResetFile(), "Reset wave file failed!! ErrorCode : 0x%x"); }

    size_t Read(MutableByteView destination) override
    {
        size_t size = 0;
        CheckSound(m_reader.Read(destination, size), "Cannot read wave file");
        return size;
    }

private:
    CWaveFile m_reader;
};
} // namespace

bool IsWaveFileName(std::string_view path)
{
    // Lower case makes ".WAV" and ".wav" equal. The extensions ".mnd" and ".y3s" are read as wave
    // files too.
    const std::string extension = ToLower(ExtensionOf(path));
    if (extension == ".wav" || extension == ".mnd" || extension == ".y3s")
        return true;
    if (extension != ".ogg")
        ThrowSoundError("Unknown file type : %s", path);
    return false;
}

std::unique_ptr<CAudioFile> CreateAudioFile(const std::string& path)
{
    // An unknown extension throws in this test, before any file is opened.
    if (IsWaveFileName(path))
        return std::make_unique<CWaveAudioFile>(path);
    return std::make_unique<COGGFile>(path);
}
