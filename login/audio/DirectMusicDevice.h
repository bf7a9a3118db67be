#pragma once

#include "login/audio/DMOggLoader.h"

/// The DirectMusic performance and its two loaders. The constructor throws SoundError when they cannot be had.
/// COM must be initialised, and the music buffers must go first.
class CDirectMusicDevice
{
public:
    CDirectMusicDevice(HWND window, DWORD channels);

    IDirectMusicPerformance8& Performance() const { return *m_performance; }

    /// By the name's extension; throws for one that is not a sound's.
    IDirectMusicLoader8& LoaderFor(std::string_view fileName) const;

    /// `failure` is the text to throw.
    ComPtr<IDirectMusicAudioPath> CreatePositionalPath(std::string_view failure) const;

private:
    void CreateListenerPath();

    /// Winds down what has been started, also when the constructor throws.
    struct Closer
    {
        ~Closer();
        CDirectMusicDevice& device;
    };

    /// As many as the performance's channels may reach.
    DWORD m_channels;
    ComPtr<IDirectMusicLoader8> m_loader;
    ComPtr<CDMOggLoader> m_oggLoader;
    ComPtr<IDirectMusicPerformance8> m_performance;
    ComPtr<IDirectSound3DListener> m_listener;
    Closer m_closer{*this};
};
