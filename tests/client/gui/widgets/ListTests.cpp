/*
 * Checks the two list widgets, a list box of single texts and a list view of rows with columns,
 * through their row operations, selection, scroll parts and drawn colours. Most tests place a list
 * at (10, 10) on a form at (20, 20), draw a frame and cut out one row at a time to count the
 * pixels of a colour. The text colours are far enough apart to tell by a tolerance which of them a
 * row was drawn in. The scroll part tests compare sprites and row widths instead.
 */
#include "client/gui/list/GUIListBox.h"
#include "client/gui/list/GUIListView.h"
#include "client/gui/sprite/GUISpriteRegistry.h"
#include "tests/client/gui/widgets/WidgetTest.h"
#include "tests/support/graphics/Pixels.h"

namespace
{
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kBlue = 0xFF4080FF;
// The tests that cut out single rows set this height on their list; RowBand is right only for
// lists that use it.
constexpr int kRowHeight = 15;

struct Lists : test::WidgetTest
{
    test::CPlainForm form{20, 20, 300, 200};
};

/// The pixels of one row of a list placed at (10, 10) in the form.
Image RowBand(const Image& frame, int row, int width = 200)
{
    // 32 is the form's 20, the list's 10 and a border of 2. Row 2 therefore starts at y 32 + 2 *
    // 15 = 62.
    return test::Crop(frame, 32, static_cast<uint32_t>(32 + row * kRowHeight), static_cast<uint32_t>(width),
                      kRowHeight);
}

TEST_F(Lists, AListBoxShowsTheClickedRowInItsSelectedColourAndTheOthersInTheirOwn)
{
    CGUIListBox list(&form, false);
    // Three rows of 15 and a border of 2 above and below make 49, so every row fits without
    // scrolling.
    form.Place(list, 10, 10, 200, 3 * kRowHeight + 4);
    list.SetRowHeight(kRowHeight);
    for (const std::string_view text : {"Alpha", "Bravo", "Charlie"})
        list.AddRow(text, kGreen, kRed);

    // y is 32 + 15 + 7 = 54, the middle of row 1.
    gui.Click(50, 32 + kRowHeight + 7);
    EXPECT_EQ(list.GetSelectedRow(), 1);
    const Image frame = CaptureGUI("list-box");
    for (int row = 0; row < 3; ++row)
    {
        const Image band = RowBand(frame, row);
        EXPECT_GT(test::CountPixels(band, row == 1 ? kRed : kGreen, 40), 15u) << row;
        // Not a single pixel may have the other colour: the selected row is drawn in its selected
        // colour instead of its own, not over it.
        EXPECT_EQ(test::CountPixels(band, row == 1 ? kGreen : kRed, 40), 0u) << row;
    }
}

TEST_F(Lists, RowOperationsKeepTheOrderAndLeaveBadIndexesAlone)
{
    CGUIListBox list(&form, false);
    form.Place(list, 10, 10, 200, 60);
    for (const std::string_view text : {"Alpha", "Bravo", "Charlie"})
        list.AddRow(text, kGreen, kRed, 7);
    list.SetSelectedRow(2);

    // With three rows, 3 is the first index past the end. Reading gives null, and removing or
    // changing such a row does nothing.
    for (const int bad : {-1, 3})
    {
        EXPECT_EQ(list.GetRowText(bad), nullptr) << bad;
        list.RemoveRow(bad);
        list.SetRowText(bad, "Nobody");
    }
    // "Charlie" moves up to index 1, and the next call overwrites it there with a new text,
    // colours and data.
    list.RemoveRow(1);
    list.SetRow(1, "Delta", kBlue, kRed, 9);
    ASSERT_EQ(list.GetRowCount(), 2);
    EXPECT_EQ(*list.GetRowText(0), "Alpha");
    EXPECT_EQ(*list.GetRowText(1), "Delta");
    EXPECT_EQ(list.GetTextRow(1)->data, 9);
    EXPECT_EQ(list.GetTextRow(1)->normalColor, kBlue);

    list.ClearRows();
    EXPECT_EQ(list.GetRowCount(), 0);
    // Row 2 was selected at the start; clearing must not leave a selection or a scroll position
    // that points at rows no longer there.
    EXPECT_EQ(list.GetSelectedRow(), CGUIListBase::kNoRow);
    EXPECT_EQ(list.GetTopIndex(), 0);
}

TEST_F(Lists, ScrollPartsWithoutPicturesShowTheirSkins)
{
    CGUIListBox list(&form, true);
    form.Place(list, 10, 10, 200, 100);
    // 20 rows are more than 100 pixels can show, so there is something to scroll.
    for (int row = 0; row < 20; ++row)
        list.AddRow("Row", kGreen, kRed);
    const auto skin = [](SkinType type) { return GetSpriteRegistry().CreateSkinSprite(0, 0, type); };

    const Image frame = CaptureGUI("list-box-skins");
    // The thumb's skin shares its file with the arrows, but fills the thumb's 8 x 21 part: it reaches the part's foot
    // and keeps inside the list's right edge, at x 230.
    const Image plain = test::Crop(frame, 222, 80, 14, 8);
    EXPECT_GT(test::CountChangedPixels(test::Crop(frame, 222, 56, 14, 8), plain), 20u) << "the thumb's lower half";
    EXPECT_EQ(test::CountChangedPixels(test::Crop(frame, 230, 44, 6, 8), test::Crop(frame, 230, 80, 6, 8)), 0u)
        << "past the list's edge";
    EXPECT_EQ(list.GetPartImage(ScrollPart::Up, 0), skin(SkinType::ScrollUpNormal));
    EXPECT_EQ(list.GetPartImage(ScrollPart::Thumb, 0), skin(SkinType::ThumbNormal));
    EXPECT_EQ(list.GetPartImage(ScrollPart::Down, 0), skin(SkinType::ScrollDownNormal));

    // The down arrow is the list's bottom right corner.
    gui.Press(30 + 200 - 5, 30 + 100 - 5);
    DrawGUI();
    // One press on the arrow moves the list by one row.
    EXPECT_EQ(list.GetTopIndex(), 1);
    EXPECT_EQ(list.GetPartImage(ScrollPart::Down, 1), skin(SkinType::ScrollDownDown));
    // The up arrow was never pressed, so its pressed picture has not been fetched: a skin is
    // loaded when its state is first shown.
    EXPECT_EQ(list.GetPartImage(ScrollPart::Up, 1), nullptr);
}

TEST_F(Lists, TheNormalPictureOfAPartGivesThePartItsSize)
{
    CGUIListBox box(&form, true);
    CGUIListView view(&form, true);
    // Both kinds of list are treated alike through their common base, since the sizing rule has to
    // hold for each of them.
    for (CGUIListBase* list : std::initializer_list<CGUIListBase*>{&box, &view})
        list->SetSize(200, 100);
    const int rowWidth = box.GetRowWidth();
    ASSERT_EQ(view.GetRowWidth(), rowWidth);
    const auto setThumb = [&](int state, CGUISprite* sprite) {
        box.SetThumbImage(state, sprite);
        view.SetThumbImage(state, sprite);
    };

    // State 1 is not the normal picture and 9 is no valid state; neither may change the width left
    // for the rows.
    setThumb(1, test::SolidSprite(30, 40, kBlue));
    setThumb(9, test::SolidSprite(30, 40, kBlue));
    EXPECT_EQ(box.GetRowWidth(), rowWidth) << "only the normal picture sizes the thumb";
    setThumb(0, test::SolidSprite(20, 30, kBlue));
    // The row width is the list's 200 less 2 and less the thumb's 20, so 178.
    EXPECT_EQ(box.GetRowWidth(), 200 - 2 - 20);
    EXPECT_EQ(view.GetRowWidth(), 200 - 2 - 20);
    setThumb(0, nullptr);
    EXPECT_EQ(box.GetRowWidth(), 200 - 2 - 20) << "taking the picture away keeps the size";
    EXPECT_EQ(view.GetPartImage(ScrollPart::Thumb, 0), nullptr);
}

TEST_F(Lists, AListViewFillsRowByRowAndCentresFollowingCells)
{
    CGUIListView view(&form, false);
    form.Place(view, 10, 10, 240, 3 * kRowHeight + 4);
    view.SetRowHeight(kRowHeight);
    view.SetColumnCount(2);
    // Column 1 is set while there is no row yet, so the text is dropped. The row count of 2 below
    // shows that it did not start a row.
    view.SetCell(1, "Lost", 100, kGreen);
    view.SetCell(0, "Ann", 100, kGreen);
    view.SetCell(1, "12", 100, kBlue);
    // Setting column 0 again starts the next row; the calls have to come row by row, from the
    // first column.
    view.SetCell(0, "Bartholomew", 100, kGreen);
    view.SetCell(1, "345", 100, kBlue);

    ASSERT_EQ(view.GetRowCount(), 2);
    EXPECT_EQ(*view.GetCellText(0, 1), "12");
    EXPECT_EQ(*view.GetCellText(1, 0), "Bartholomew");
    EXPECT_EQ(view.GetCellText(2, 0), nullptr);
    // The arguments are row and column. Two rows and two columns make 2 the first bad index for
    // either, and both give null.
    EXPECT_EQ(view.GetCellText(0, 2), nullptr);

    view.SetSelectedRow(1);
    const Image frame = CaptureGUI("list-view");
    for (int row = 0; row < 2; ++row)
    {
        const Image band = RowBand(frame, row, 200);
        for (int column = 0; column < 2; ++column)
        {
            // The cell in the band's own coordinates. Column 1 begins at 100 because it follows
            // the 100 pixels of column 0.
            const GUIRect cell = {column * 100, 0, column * 100 + 100, kRowHeight};
            const GUIRect text = test::FindDrawn(band, cell, kCanvas);
            ASSERT_NE(text, GUIRect{}) << row << ", " << column;
            // Compares the gap on the left with the gap on the right; the last pixel of the cell
            // is right - 1. Text from 30 to 68 in a cell from 0 to 100 has gaps of 30 and 31, a
            // difference of 1.
            EXPECT_LE(std::abs((text.left - cell.left) - (cell.right - 1 - text.right)), 3) << row << ", " << column;
        }
        // The selected row uses the list view's highlight colour in place of the colour given to
        // the cell.
        const uint32_t shown = row == 1 ? CGUIListView::kDefaultHighlight : kBlue;
        EXPECT_GT(test::CountPixels(test::Crop(band, 100, 0, 100, kRowHeight), shown, 40), 5u) << row;
    }
}

TEST_F(Lists, ACellWidenedInPlaceStillShowsItsText)
{
    // Rows refilled in place, as the item tooltips do it: a cell that keeps its text but gets a new width.
    CGUIListView view(&form, false);
    form.Place(view, 10, 10, 240, kRowHeight + 4);
    view.SetRowHeight(kRowHeight);
    view.SetColumnCount(1);
    view.SetCell(0, "Alpha", 80, kGreen);
    CGUIListRow* row = view.GetListRow(0);
    ASSERT_NE(row, nullptr);
    // Only the width changes, from 80 to 160. The text set next is equal to the old one, so
    // skipping it as unchanged would leave a cell of the new width without its drawn text.
    row->SetColumn(0, 160, CGUIListRow::kFollowing);
    row->SetCellText(0, "Alpha");

    const Image band = RowBand(CaptureGUI("list-view-widened"), 0, 160);
    EXPECT_GT(test::CountPixels(band, kGreen, 40), 15u);
}
} // namespace
