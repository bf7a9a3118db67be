/*
 * Loads one DirectMusic segment, picks where it sounds and plays it through the device's shared
 * performance. The constructor settles the audio path first. Destination() then turns that choice
 * into the object that the segment is downloaded to and later unloaded from, so the path must stay
 * the same for the buffer's whole life.
 */
#include "login/audio/MusicBuffer.h"

#include "common/platform/WideText.h"
#include "login/audio/SoundError.h"

// `m_fileName` is initialised first, since the loader is looked up by the member after the
// parameter has been moved from.
CMusicBuffer::CMusicBuffer(const CDirectMusicDevice& device, std::string fileName, bool positional)
    : m_fileName(std::move(fileName)), m_performance(device.Performance()), m_loader(device.LoaderFor(m_fileName))
{
    CheckSound(m_loader.LoadObjectFromFile(CLSID_DirectMusicSegment, IID_IDirectMusicSegment8,
                                           ToWide(m_fileName).data(), m_segment.PutVoid()),
               "DirectMusic LoadObjectFromFile Failed!! ErrorCode : 0x%x");

    if (positional)
    {
        m_path =
            device.CreatePositionalPath("DirectMusic CreateStandardAudioPath(3D Audiopath) Failed!! ErrorCode : 0x%x");
        CheckSound(m_path->GetObjectInPath(DMUS_PCHANNEL_ALL, DMUS_PATH_BUFFER, 0, GUID_NULL, 0,
                                           IID_IDirectSound3DBuffer, m_positional.PutVoid()),
                   "DirectMusic GetObjectInPath(DirectSound3DBuffer) Failed!!");
    }
    else if (ComPtr<IUnknown> configuration;
             SUCCEEDED(m_segment->GetAudioPathConfig(configuration.Put())) && configuration)
    {
        // TRUE activates the path at once. A segment without a configuration of its own leaves
        // `m_path` null and plays on the performance's default path.
        m_performance.CreateAudioPath(configuration.Get(), TRUE, m_path.Put());
    }
    // Must follow the choice of path, because Destination() depends on `m_path`.
    CheckSound(m_segment->Download(Destination()), "DirectMusic Download Segment Failed!! ErrorCode : 0x%x");
}

CMusicBuffer::~CMusicBuffer()
{
    // Results are ignored here: CheckSound would throw out of a destructor.
    m_performance.StopEx(m_segment.Get(), 0, 0);
    m_loader.ReleaseObjectByUnknown(m_segment.Get());
    m_segment->Unload(Destination());
}

IUnknown* CMusicBuffer::Destination() const
{
    return m_path ? static_cast<IUnknown*>(m_path.Get()) : &m_performance;
}

int CMusicBuffer::Play(bool loop)
{
    m_segment->SetRepeats(loop ? DMUS_SEG_REPEAT_INFINITE : 0);
    // As a secondary segment it plays beside whatever the performance is already playing, instead
    // of replacing it.
    CheckSound(m_performance.PlaySegmentEx(m_segment.Get(), nullptr, nullptr, DMUS_SEGF_SECONDARY, 0, nullptr, nullptr,
                                           m_path.Get()),
               "DirectMusic PlaySegment Failed!! ErrorCode : 0x%x");
    return 0;
}

void CMusicBuffer::StopAt(size_t)
{
    CheckSound(m_performance.StopEx(m_segment.Get(), 0, 0), "DirectMusic Stop Failed!! ErrorCode : 0x%x");
}

void CMusicBuffer::Reset(size_t)
{
    // The start point only counts for the next play, so the segment is stopped first. Unlike
    // CSoundBuffer::Reset, this leaves it silent.
    StopAt(0);
    m_segment->SetStartPoint(0);
}

void CMusicBuffer::SetPosition(size_t, const CVector3& position)
{
    if (m_positional)
        CheckSound(m_positional->SetPosition(position.x, position.y, position.z, DS3D_IMMEDIATE),
                   "MusicBuffer SetPosition Failed!!");
}

void CMusicBuffer::SetMinMaxDistance(size_t, float minimum, float maximum)
{
    if (!m_positional)
        return;
    m_positional->SetMinDistance(minimum, DS3D_IMMEDIATE);
    m_positional->SetMaxDistance(maximum, DS3D_IMMEDIATE);
}
