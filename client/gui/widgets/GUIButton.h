#pragma once

#include "client/engine/graphics/format/TextureData.h"
#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/widgets/GUIButtonBase.h"

#include <array>

class CGUISprite;

/// Cuts a part of an interface sheet into a new sprite of the registry. Transparent where the part leaves the sheet.
CGUISprite* CutSheetSprite(int sheet, const SheetRect& rect, MipLevels levels = MipLevels::All);

/// A button's or a check box's state pictures are drawn only at their own size, so their sprites are made without the
/// smaller levels: each level is one more lock of the texture, which waits for the device.
inline constexpr MipLevels kControlPictureLevels = MipLevels::One;

/// The plain button. A state whose picture the window did not set shows the skin picture of that state, made at the
/// button's size at its first draw. The pictures that it cuts from a sheet go with it, so that windows which make
/// buttons anew (list rows, rebuilt panels) do not pile them up in the registry.
class CGUIButton : public CGUIButtonBase
{
public:
    explicit CGUIButton(CGUIForm* parentForm);
    ~CGUIButton() override;
    CGUIButton(const CGUIButton&) = delete;
    CGUIButton& operator=(const CGUIButton&) = delete;

    /// The button takes the rectangle's size. A state above 3 is ignored.
    void SetImage(int sheet, const SheetRect& rect, int state);
    /// The four faces of a standard button of the button sheet, in width class 2 to 6.
    void SetButtonClass(int widthClass);

    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

private:
    std::array<CGUISprite*, kStateCount> m_cutImages{};
};
