#pragma once

#include "client/gui/core/GUIListBase.h"
#include "client/gui/list/ScrollSkins.h"
#include "client/gui/widgets/GUITextItem.h"

#include <array>
#include <memory>
#include <string>

class CGUISprite;

/// A list of single text rows, which it owns, with a picture for each state of each scroll part. A row operation
/// with an index outside the rows does nothing.
class CGUIGridBase : public CGUIListBase
{
public:
    static constexpr int kStateCount = CScrollPartImages::kStateCount;

    CGUIGridBase(CGUIForm* parentForm, bool hasScrollBar);
    ~CGUIGridBase() override;

    /// The row's texture is as wide as the rows and as high as one row.
    virtual void AddRow(std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data = 0);
    using CGUIListBase::AddRow;
    /// Null for an index outside the rows.
    virtual const std::string* GetRowText(int index) const;
    const GUITextItem* GetTextRow(int index) const;
    void RemoveRow(int index) override;
    /// The same as removing the first row and adding one, but the new row takes over the first one's texture: a list
    /// that keeps its last rows makes no texture for each row that it adds.
    void AddRowDroppingFirst(std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data = 0);
    virtual void SetRowText(int index, std::string_view text);
    virtual void SetRow(int index, std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data);
    /// Renders the row again at the rows' present width.
    virtual void RefreshRow(int index);
    virtual void SetRowColors(int index, uint32_t normalColor, uint32_t selectedColor, intptr_t data);
    /// Also scrolls back to the top.
    virtual void ClearRows();
    /// Deletes the rows but keeps the top row.
    void Clear() override;

    // The pictures are borrowed. That of state 0 gives the part its size.
    virtual void SetUpImage(int state, CGUISprite* sprite);
    virtual void ClearUpImage(int state) { SetUpImage(state, nullptr); }
    virtual void SetDownImage(int state, CGUISprite* sprite);
    virtual void ClearDownImage(int state) { SetDownImage(state, nullptr); }
    virtual void SetThumbImage(int state, CGUISprite* sprite);
    virtual void ClearThumbImage(int state) { SetThumbImage(state, nullptr); }
    /// Null for a state without a picture.
    CGUISprite* GetPartImage(ScrollPart part, int state) const { return m_partImages.Get(part, state); }

    void DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected) override;
    void DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

protected:
    CScrollPartImages& PartImages() { return m_partImages; }

private:
    GUITextItem* GetMutableRow(int index) const;

    std::vector<std::unique_ptr<GUITextItem>> m_ownRows;
    CScrollPartImages m_partImages;
};
