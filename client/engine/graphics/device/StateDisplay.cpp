/*
 * Draws a column of debug text: Draw() formats the viewer and memory values through PrintLine(),
 * which hands the finished text to DrawLine(), and then draws the lines that SetLine() stored
 * earlier. Stored lines stay until they are replaced, so a caller need not set them anew for each
 * frame.
 */
#include "client/engine/graphics/device/StateDisplay.h"

#include <cstdarg>
#include <cstdio>

namespace
{
constexpr D3DCOLOR kTextColor = 0xFFFF0000;
constexpr float kLeft = 2;
constexpr float kFreeLinesTop = 155;
constexpr float kLineHeight = 20;
constexpr size_t kMaxLineLength = 299;
constexpr float kSectorsPerUnit = 1.0f / 31500;
} // namespace

CStateDisplay::CStateDisplay(IDirect3DDevice8* device, UINT textureMemoryAtStart)
    : m_device(device), m_textureMemoryAtStart(textureMemoryAtStart)
{
    m_font.InitDeviceObjects(device);
    m_font.RestoreDeviceObjects();
}

void CStateDisplay::SetLine(int index, std::string_view text)
{
    // A negative index becomes a huge size_t, so this one comparison rejects both ends.
    if (static_cast<size_t>(index) < m_lines.size())
        m_lines[index] = text.substr(0, kMaxLineLength);
}

void CStateDisplay::Draw(std::string_view frameRate, const CVector3& viewer)
{
    const UINT available = m_device->GetAvailableTextureMem();
    DrawLine(40, frameRate);
    // The casts cut toward zero, so x = -10000 and x = 10000 both show sector 0.
    PrintLine(60, "sSector-X = %d , Sector-Y = %d", static_cast<int>(viewer.x * kSectorsPerUnit),
              static_cast<int>(viewer.z * kSectorsPerUnit));
    PrintLine(80, "Viewer Position x=%.2f y=%.2f z=%.2f", viewer.x, viewer.y, viewer.z);
    // The cast makes the difference negative when more memory is available than at the start.
    PrintLine(100, "Total used texture memory %d ", static_cast<int>(m_textureMemoryAtStart - available));
    // Unsigned, since adapters have 2 GB and more.
    PrintLine(120, "Remain Texture memory %u ", available);

    for (size_t i = 0; i < m_lines.size(); ++i)
        DrawLine(kFreeLinesTop + kLineHeight * i, m_lines[i]);
}

void CStateDisplay::DrawLine(float y, std::string_view text)
{
    if (!text.empty())
        m_font.DrawText(kLeft, y, kTextColor, text);
}

void CStateDisplay::PrintLine(float y, const char* format, ...)
{
    char text[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof(text), format, arguments);
    va_end(arguments);
    DrawLine(y, text);
}
