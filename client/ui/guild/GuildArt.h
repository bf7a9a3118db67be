#pragma once

// The frames of the guild windows, which are wider than the frame pieces of the control sheet.

#include "client/gui/core/GUITypes.h"
#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/window/ControlLayout.h"
#include "client/gui/window/WindowLayout.h"

#include <span>

class CGUIImage;

constexpr int kGuildTitleHeight = 15;
/// The frames of the boxes on the guild pages, and their fields.
constexpr uint32_t kGuildBoxFrame = 0xFFB99E6B;
constexpr uint32_t kGuildBoxField = 0xFF959595;

/// The frame's top, its left and right halves joined when the window is wider than the piece.
CGUIImage PaintGuildTitle(int width);
/// The frame's body, joined the same way, with the marks drawn into it.
CGUIImage PaintGuildBody(GUISize size, std::span<const BodyMark> marks);
/// The background of what floats over a page: transparent, with the marks drawn into it.
CGUIImage PaintGuildPage(GUISize size, std::span<const BodyMark> marks);
/// A page's background that is a body of its own, joined as the window's: the frame's middle strip down to
/// `bodyRows`, where the window's end band begins, clear below; the marks are laid over it, so that a translucent
/// fill darkens it.
CGUIImage PaintGuildPageBody(GUISize size, int bodyRows, std::span<const BodyMark> marks);

/// The small page arrows of the control sheet: normal, pressed, hover, and normal again for disabled.
constexpr SheetRect kGuildPrevUp{217, 215, 230, 227};
constexpr SheetRect kGuildPrevDown{217, 243, 230, 255};
constexpr SheetRect kGuildPrevOver{217, 229, 230, 241};
constexpr SheetRect kGuildNextUp{232, 215, 245, 227};
constexpr SheetRect kGuildNextDown{232, 243, 245, 255};
constexpr SheetRect kGuildNextOver{232, 229, 245, 241};

constexpr ControlLayout GuildArrow(GUINumber id, GUIPoint at, bool next)
{
    ControlLayout line = PictureButton(id, at, {13, 12});
    return next ? line.Images(kControlSheet, kGuildNextUp, kGuildNextDown, kGuildNextOver, kGuildNextUp)
                : line.Images(kControlSheet, kGuildPrevUp, kGuildPrevDown, kGuildPrevOver, kGuildPrevUp);
}
