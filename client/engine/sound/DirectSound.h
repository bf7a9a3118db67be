#pragma once

#include "common/platform/ComPtr.h"
#include "common/platform/format/PcmFormat.h"
#include "common/platform/Win32.h"

#include <dsound.h>

#include <string_view>

inline constexpr char kSoundErrorCaption[] = "사운드에러";
inline constexpr char kMonoOnlyText[] = "3DSound Only Acquire One Channel";

/// Shows the box when `result` is a failure. True when it is not.
bool CheckSoundCall(HRESULT result, std::string_view text, std::string_view caption);

/// Null on failure, as is the next.
ComPtr<IDirectSoundBuffer> CreatePrimarySoundBuffer(IDirectSound8& device, DWORD flags);

ComPtr<IDirectSoundBuffer> CreateSecondarySoundBuffer(IDirectSound8& device, DWORD flags, const PcmFormat& format,
                                                      uint64_t size, const GUID& algorithm3D = GUID_NULL);
