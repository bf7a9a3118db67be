/*
 * Loads the font library and looks up its entry points by name, giving a binding only when every
 * one was found.
 */
#include "client/gui/text/GlyphkitBinding.h"

std::optional<GlyphkitBinding> GlyphkitBinding::Load(const char* fileName)
{
    GlyphkitBinding binding{};
    binding.library.reset(LoadLibraryA(fileName));
    if (!binding.library)
        return std::nullopt;

    bool complete = true;
    // `Function` is deduced from the field, so the signature comes from the header while the name
    // is only a string: a new entry needs both its field and its line below. One missing export
    // makes `complete` false for good.
    const auto bind = [&]<class Function>(Function& entry, const char* name) {
        entry = FindExport<Function>(binding.library.get(), name);
        complete = complete && entry;
    };
    bind(binding.InitDeviceObjects, "InitDeviceObjects");
    bind(binding.DeleteDeviceObjects, "DeleteDeviceObjects");
    bind(binding.RestoreDeviceObjects, "RestoreDeviceObjects");
    bind(binding.InvalidateDeviceObjects, "InvalidateDeviceObjects");
    bind(binding.FinalCleanup, "FinalCleanup");
    bind(binding.CreateFont, "CreateFont");
    bind(binding.ReleaseFont, "ReleaseFont");
    bind(binding.DrawText, "DrawText");
    bind(binding.DrawAlphaText, "DrawAlphaText");
    bind(binding.DrawTextOutBorder, "DrawTextOutBorder");
    bind(binding.CreateStringTexture, "CreateStringTexture");
    bind(binding.ReleaseStringTexture, "ReleaseStringTexture");
    bind(binding.SetString, "SetString");
    bind(binding.DrawStringImage, "DrawStringImage");
    bind(binding.DrawStringAlphaImage, "DrawStringAlphaImage");
    bind(binding.DrawStringBorderImage, "DrawStringBorderImage");
    bind(binding.TextWidth, "TextWidth");
    bind(binding.TextHeight, "TextHeight");
    // Leaving here destroys `binding`, which unloads the library again.
    if (!complete)
        return std::nullopt;
    return binding;
}
