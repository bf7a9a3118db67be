#pragma once

#include "client/gui/core/GUIListBase.h"
#include "client/gui/list/ScrollSkins.h"

#include <array>
#include <memory>
#include <string>

class CFontTextObject;
class CGUISprite;

/// One row of a text list: its own string texture, drawn in one colour while selected and another while not.
struct GUITextRow : CGUIItem
{
    GUITextRow();
    ~GUITextRow() override;

    std::unique_ptr<CFontTextObject> textObject;
    uint32_t normalColor = 0xFFFFFFFF;
    uint32_t selectedColor = 0xFFFFFFFF;
    intptr_t data = 0;
    std::string text;
};

/// A list of single text rows, which it owns, with a picture for each state of each scroll part. A row operation
/// with an index outside the rows does nothing.
class CGUIGridBase : public CGUIListBase
{
public:
    static constexpr int kStateCount = 4;

    CGUIGridBase(CGUIForm* parentForm, bool hasScrollBar);
    ~CGUIGridBase() override;

    /// The row's texture is as wide as the rows and as high as one row.
    virtual void AddRow(std::string_view text, uint32_t normalColor, uint32_t selectedColor, intptr_t data = 0);
    using CGUIListBase::AddRow;
    /// Null for an index outside the rows.
    virtual const std::string* GetRowText(int index) const;
    const GUITextRow* GetTextRow(int index) const;
    void RemoveRow(int index) override;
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
    CGUISprite* GetPartImage(ScrollPart part, int state) const;

    void DrawRow(CGUIObject* sender, int index, const GUIRect& rect, bool selected) override;
    void DrawUpArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawThumb(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;
    void DrawDownArrow(CGUIObject* sender, const GUIRect& rect, GUIDrawState state) override;

protected:
    using PartImages = std::array<CGUISprite*, kStateCount>;

    PartImages& UpImages() { return m_upImages; }
    PartImages& DownImages() { return m_downImages; }
    PartImages& ThumbImages() { return m_thumbImages; }

private:
    GUITextRow* GetMutableRow(int index) const;
    void Fill(GUITextRow& row, std::string_view text);

    std::vector<std::unique_ptr<GUITextRow>> m_ownRows;
    PartImages m_upImages{};
    PartImages m_downImages{};
    PartImages m_thumbImages{};
};

/// The index of a draw state among a part's four pictures, if it is one of them.
std::optional<size_t> PartImageIndex(GUIDrawState state);
