// The registry's display values, the launcher's command line, the version file and the screenshots.

#include "client/core/ClientApp.h"

#include "client/core/GameData.h"
#include "client/engine/graphics/device/Direct3D.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/engine/graphics/texture/Surface.h"
#include "client/gui/sprite/FilledRect.h"
#include "client/gui/text/NativeEdit.h"
#include "client/gui/text/TextTable.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "common/base/Text.h"
#include "common/platform/Registry.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace
{

/// The server address of the command line fits a 256-byte buffer.
constexpr size_t kMaxAddressSize = 255;

enum class Text
{
    ScreenshotSaved = 29,
};

/// The line that names a screenshot's file, drawn into the picture: 15 pixels high, on every screen just above the
/// chat window's first place 163 pixels above the foot. There it crosses neither the chat nor the player's own figure
/// and name in the middle of the screen, which a line as far above the foot as (3, 465) is on a screen 768 high runs
/// into on a smaller one. With the windows hidden it goes to the top.
constexpr int kNoticeFootRoom = 163 + 4 + 15;
constexpr RECT kHiddenNoticeRect = {10, 10, 800, 30};
/// The line lies on a shade of its own: across an open window its letters would mix with the window's texts.
constexpr int kNoticeShadeMargin = 2;
constexpr int kNoticeShadeAlpha = 200;

RECT NoticeRect(int screenHeight)
{
    const int top = screenHeight - kNoticeFootRoom;
    return {3, top, 800, top + 15};
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view SkipBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view NextWord(std::string_view& text)
{
    text = SkipBlanks(text);
    size_t end = 0;
    while (end < text.size() && !IsBlank(text[end]))
        ++end;
    const std::string_view word = text.substr(0, end);
    text.remove_prefix(end);
    return word;
}

/// A character that no file name may hold.
bool IsIllegalInFileName(unsigned char c)
{
    return c < 32 || std::string_view("<>:\"/\\|?*").find(static_cast<char>(c)) != std::string_view::npos;
}

/// A 32-bit bottom-up bitmap of the whole surface, copied row by row with the surface's pitch.
bool SaveSurfaceAsBitmap(const std::string& path, IDirect3DSurface8* surface)
{
    D3DSURFACE_DESC description{};
    D3DLOCKED_RECT locked{};
    if (FAILED(surface->GetDesc(&description)) || FAILED(surface->LockRect(&locked, nullptr, D3DLOCK_READONLY)))
        return false;
    const uint32_t width = description.Width;
    const uint32_t height = description.Height;
    const uint32_t rowSize = width * 4;
    BITMAPFILEHEADER fileHeader{};
    BITMAPINFOHEADER infoHeader{};
    fileHeader.bfType = 0x4D42;
    fileHeader.bfOffBits = sizeof fileHeader + sizeof infoHeader;
    fileHeader.bfSize = fileHeader.bfOffBits + rowSize * height;
    infoHeader.biSize = sizeof infoHeader;
    infoHeader.biWidth = static_cast<LONG>(width);
    infoHeader.biHeight = static_cast<LONG>(height);
    infoHeader.biPlanes = 1;
    infoHeader.biBitCount = 32;
    infoHeader.biCompression = BI_RGB;
    Bytes contents(fileHeader.bfSize);
    std::memcpy(contents.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(contents.data() + sizeof fileHeader, &infoHeader, sizeof infoHeader);
    const auto* pixels = static_cast<const uint8_t*>(locked.pBits);
    for (uint32_t row = 0; row < height; ++row)
        std::memcpy(contents.data() + fileHeader.bfOffBits + (height - 1 - row) * rowSize,
                    pixels + static_cast<size_t>(row) * static_cast<size_t>(locked.Pitch), rowSize);
    surface->UnlockRect();
    return WriteWholeFile(path, contents);
}

/// What the frame drew, at the back buffer's size, in a 32-bit memory surface that both file writers take. The front
/// buffer of a window is the whole desktop, which the system may not let a program read, so it is no picture of the
/// game; and once presented, a discarded back buffer holds nothing. The screen shows no alpha, so the copy is opaque:
/// the frame's own alpha, which blending leaves low in places, would show as holes in a viewer of the bitmap.
ComPtr<IDirect3DSurface8> CaptureBackBuffer(IDirect3DDevice8& device)
{
    ComPtr<IDirect3DSurface8> backBuffer;
    if (FAILED(device.GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put())))
        return {};
    std::optional<Image> frame = ReadSurface(backBuffer.Get());
    if (frame)
        for (uint32_t& pixel : frame->pixels)
            pixel |= 0xFF000000u;
    ComPtr<IDirect3DSurface8> copy;
    if (!frame || FAILED(device.CreateImageSurface(frame->width, frame->height, D3DFMT_A8R8G8B8, copy.Put())) ||
        FAILED(WriteSurface(copy.Get(), *frame)))
        return {};
    return copy;
}

} // namespace

LaunchArguments ParseLaunchArguments(const std::string& commandLine, bool fromLoginWindow)
{
    std::string_view rest = commandLine;
    if (!fromLoginWindow)
    {
        // The program's path comes first: quoted, or as the first word. A quote that is never closed leaves nothing.
        rest = SkipBlanks(rest);
        if (!rest.empty() && rest.front() == '"')
        {
            const size_t quote = rest.rfind('"');
            rest.remove_prefix(quote == 0 ? rest.size() : quote + 1);
        }
        else
            NextWord(rest);
    }
    LaunchArguments arguments;
    const std::string_view address = NextWord(rest);
    arguments.serverAddress.assign(address.substr(0, kMaxAddressSize));
    const std::string_view group = NextWord(rest);
    std::from_chars(group.data(), group.data() + group.size(), arguments.serverGroup);
    return arguments;
}

void CClientApp::LoadDisplaySettings()
{
    // Made when missing; a user without the right to write still reads it.
    const CRegistryKey key = CreateClientKey();
    const auto read = [&key](const char* name, int32_t& value) {
        if (const std::optional<uint32_t> stored = key.ReadDword(name))
            value = static_cast<int32_t>(*stored);
    };
    m_display = {};
    read("Width", m_display.width);
    read("Height", m_display.height);
    read("Depth", m_display.depth);
    read("Refresh", m_display.refresh);
    read("WindowMode", m_display.windowMode);
    read("Language", m_display.language);
    read("MLSupport", m_display.mlSupport);
}

int32_t LoadClientVersion(const std::string& dataFolder)
{
    // A missing or unreadable file leaves version 0, which the server refuses with its own message.
    const std::optional<Bytes> file = ReadWholeFile(JoinPath(dataFolder, "VersionInfo.dat"), 64);
    if (!file)
        return 0;
    const std::string_view text = SkipBlanks(AsText(*file));
    int32_t version = 0;
    std::from_chars(text.data(), text.data() + text.size(), version);
    return version;
}

std::string CClientApp::FormScreenshotName(const DateTime& utc, bool bitmap) const
{
    const int group = m_launch.serverGroup;
    const std::string& server = TableText(ServerGroupNameText(group));
    const std::string character = FindGameData() ? FindGameData()->status.character.profile.name : std::string();
    const int counter = bitmap ? m_bmpCounter : m_jpegCounter;
    const char* extension = bitmap ? "bmp" : "jpg";
    std::string name = character.empty() ? Format("%s_QEL_%04d_%02d_%02d_%02d_%02d(%d).%s", server, utc.year, utc.month,
                                                  utc.day, utc.hour, utc.minute, counter, extension)
                                         : Format("%s_%s_%04d_%02d_%02d_%02d_%02d(%d).%s", server, character, utc.year,
                                                  utc.month, utc.day, utc.hour, utc.minute, counter, extension);
    // The character name comes from the server, and the server name from the language data: neither may reach
    // outside the folder.
    std::ranges::replace_if(
        name, [](char c) { return IsIllegalInFileName(static_cast<unsigned char>(c)); }, '_');
    return name;
}

void CClientApp::SaveScreenshot()
{
    SaveScreenshot(CInputState::GetInstance().IsKeyDown(VK_SHIFT));
}

void CClientApp::SaveScreenshot(bool bitmap)
{
    if (!m_device)
        return;
    const DateTime utc = ToDateTime(UnixTime() * 1000);
    const std::string name = FormScreenshotName(utc, bitmap);

    m_graphics.ClearView();
    m_device->BeginScene();
    RenderScene();
    const bool hidden = m_gameData && m_gameData->display.interfaceHidden;
    const RECT noticeRect = hidden ? kHiddenNoticeRect : NoticeRect(m_display.height);
    const std::string notice = FormatTableText(Text::ScreenshotSaved, name);
    CNativeEdit& drawer = CNativeEdit::GetInstance();
    if (const SIZE size = drawer.TextureSize(notice, noticeRect, DT_LEFT); size.cx > 0)
    {
        const LONG right = std::min(noticeRect.left + size.cx, noticeRect.right);
        DrawFilledRect(m_device, noticeRect.left - kNoticeShadeMargin, noticeRect.top - kNoticeShadeMargin,
                       right + kNoticeShadeMargin, noticeRect.top + size.cy + kNoticeShadeMargin, 0xFF000000,
                       kNoticeShadeAlpha);
    }
    drawer.DrawTexture(notice, noticeRect, DT_LEFT, 0xFFFFDE00);
    m_device->EndScene();
    const ComPtr<IDirect3DSurface8> surface = CaptureBackBuffer(*m_device);
    m_graphics.Flip();
    if (!surface)
        return;

    const std::string folder = JoinPath(m_dataFolder, "ScreenShots");
    const std::string path = JoinPath(folder, name);
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_NEW, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
    {
        // A file of the same name stops the shot, as does a folder that cannot be made.
        if (!CreateDirectoryA(folder.c_str(), nullptr))
            return;
        file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_WRITE, nullptr, CREATE_NEW, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return;
    }
    CloseHandle(file);
    if (bitmap)
    {
        SaveSurfaceAsBitmap(path, surface.Get());
        ++m_bmpCounter;
    }
    else
    {
        CGameData::SaveSurfaceAsJpeg(path, surface.Get());
        ++m_jpegCounter;
    }
}
