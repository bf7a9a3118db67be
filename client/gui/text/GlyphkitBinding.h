/*
 * Holds the loaded library together with typed pointers to its functions, so that they can be
 * called without linking to it. `Load` fills the pointers, and they stay callable only as long as
 * `library` keeps the module loaded. Moving the struct moves that ownership along with them.
 */
#pragma once

#include "common/platform/Handles.h"
#include "glyphkit/Glyphkit.h"

#include <optional>

/// The loaded font library and its entry points.
struct GlyphkitBinding
{
    /// Nothing when the library or any of its exports is missing.
    static std::optional<GlyphkitBinding> Load(const char* fileName);

    UniqueLibrary library;
    // `decltype` takes just the type of the declared function, so the pointer types follow
    // Glyphkit.h and nothing here refers to the function itself at link time.
    decltype(&glyphkit::InitDeviceObjects) InitDeviceObjects;
    decltype(&glyphkit::DeleteDeviceObjects) DeleteDeviceObjects;
    decltype(&glyphkit::RestoreDeviceObjects) RestoreDeviceObjects;
    decltype(&glyphkit::InvalidateDeviceObjects) InvalidateDeviceObjects;
    decltype(&glyphkit::FinalCleanup) FinalCleanup;
    decltype(&glyphkit::CreateFont) CreateFont;
    decltype(&glyphkit::ReleaseFont) ReleaseFont;
    decltype(&glyphkit::DrawText) DrawText;
    decltype(&glyphkit::DrawAlphaText) DrawAlphaText;
    decltype(&glyphkit::DrawTextOutBorder) DrawTextOutBorder;
    decltype(&glyphkit::CreateStringTexture) CreateStringTexture;
    decltype(&glyphkit::ReleaseStringTexture) ReleaseStringTexture;
    decltype(&glyphkit::SetString) SetString;
    decltype(&glyphkit::DrawStringImage) DrawStringImage;
    decltype(&glyphkit::DrawStringAlphaImage) DrawStringAlphaImage;
    decltype(&glyphkit::DrawStringBorderImage) DrawStringBorderImage;
    decltype(&glyphkit::TextWidth) TextWidth;
    decltype(&glyphkit::TextHeight) TextHeight;
};
