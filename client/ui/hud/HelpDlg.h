#pragma once

// The help window: one 512 x 512 picture put together from four textures, loaded anew at every world entry.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"

#include <array>
#include <memory>

class CTexture;
struct CSpriteRecord;

class CHelpDlg : public CGUIDialog
{
public:
    static constexpr int kPictureCount = 4;

    enum class Control
    {
        Tabs = 0,
        Pictures,
        Picture1,
        Picture2,
        Picture3,
        Picture4,
    };

    CHelpDlg();
    ~CHelpDlg() override;

    /// "Help\Help01.dds" to "Help\Help04.dds" of the interface texture folder, dropping the textures held before.
    void LoadPictures();
    const CTexture& GetTexture(int index) const { return *m_textures[static_cast<size_t>(index)]; }

protected:
    void OnControl(const ControlEvent& event) override;

private:
    CHudSprites m_sprites;
    std::array<std::unique_ptr<CTexture>, kPictureCount> m_textures;
};

CHelpDlg* GetHelpDlg();
