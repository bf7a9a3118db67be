#pragma once

#include "client/gui/format/InterfaceSheets.h"
#include "client/gui/widgets/GUICheckBoxCore.h"

#include <array>
#include <memory>
#include <string>

class CFontTextObject;

/// The check box with a caption, beside the box or centred on it. Without pictures it shows the skins.
class CGUICheckBox : public CGUICheckBoxCore
{
public:
    explicit CGUICheckBox(CGUIForm* parentForm);
    ~CGUICheckBox() override;

    void SetCaption(std::string_view text, bool centreHorizontally, bool centreVertically, uint32_t color);
    const std::string& GetCaption() const { return m_caption; }
    GUIPoint GetCaptionOffset() const { return m_captionOffset; }
    /// A state outside 0-5 is ignored.
    void SetImage(int sheet, const SheetRect& rect, int state);
    /// The six pictures of the control sheet.
    void SetDefaultImages();

    void DrawState(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

protected:
    /// Shows a picture cut for this box in `state`. The box gives it back to the registry when it goes or when it is
    /// replaced, so that windows made anew at each login leave nothing behind.
    void SetCutImage(CGUISprite* image, int state);

private:
    std::array<CGUISprite*, kImageCount> m_cutImages{};
    std::string m_caption;
    std::unique_ptr<CFontTextObject> m_captionText;
    GUIPoint m_captionOffset;
};
