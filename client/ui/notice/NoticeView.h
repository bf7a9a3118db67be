#pragma once

// Draws the screen notices' first page across the top of the screen. Its lines are rendered once for each page, not
// once a frame, and kept only while a page is on show.

#include "client/engine/graphics/device/Direct3D.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CGUILabel;
class CNoticeMgr;

class CNoticeView
{
public:
    static constexpr int kTextInset = 10;
    static constexpr int kStripAlpha = 200;

    CNoticeView();
    ~CNoticeView();

    void Draw(IDirect3DDevice8* device, const CNoticeMgr& notices, int screenWidth);
    /// Lets go of the drawn lines, whose string textures must not outlive the fonts or the device.
    void Clear();
    bool IsEmpty() const { return m_labels.empty(); }

private:
    std::vector<std::string> m_lines;
    uint32_t m_colour = 0;
    std::vector<std::unique_ptr<CGUILabel>> m_labels;
};

/// The program's one view, for the game process's top pass.
CNoticeView& GetNoticeView();
