#pragma once

// The window of a paged mineral list: eight lines of icon, name and count, two page arrows, and on the windows that
// give minerals out a button per line that asks how many to take.

#include "client/gui/window/GUIDialog.h"
#include "client/gui/window/WindowLayout.h"
#include "client/ui/siege/MineralList.h"

#include <array>
#include <cstdint>

class CMineralListDlg : public CGUIDialog
{
public:
    static constexpr int kLines = CMineralList::kLinesPerPage;
    static constexpr int kLinePitch = 31;
    static constexpr int kBoxLeft = 18;

    /// The icon boxes of the lines, the first at `firstTop` of the window.
    static constexpr std::array<BodyMark, kLines> BoxMarks(int firstTop)
    {
        std::array<BodyMark, kLines> marks{};
        for (int line = 0; line < kLines; ++line)
            marks[line] = Box({kBoxLeft, firstTop + kLinePitch * line - 15}, {28, 28});
        return marks;
    }

    const CMineralList& GetList() const { return m_list; }
    /// The prototype of the mineral whose count is being asked for; 0 when none.
    uint16_t GetSelection() const { return m_takePrototype; }

    virtual void Refresh();
    /// A click on a control: the page arrows turn the page, a line's take button asks how many.
    void Press(int id);

    void OnShow(CGUIObject* sender) override;
    void Render(int x, int y) override;
    void Update(bool& handled, bool& over) override;

protected:
    /// Line controls by their first ids; a take button id of -1 for a list without them.
    struct LineIds
    {
        int page;
        int previousPage;
        int nextPage;
        int firstName;
        int firstCount;
        int firstTake = -1;
    };

    /// The ids of a window whose control enumeration names its line controls alike.
    template <class Control>
    static constexpr LineIds LineIdsOf()
    {
        LineIds ids{.page = static_cast<int>(Control::Page),
                    .previousPage = static_cast<int>(Control::PreviousPage),
                    .nextPage = static_cast<int>(Control::NextPage),
                    .firstName = static_cast<int>(Control::FirstName),
                    .firstCount = static_cast<int>(Control::FirstCount)};
        if constexpr (requires { Control::FirstTake; })
            ids.firstTake = static_cast<int>(Control::FirstTake);
        return ids;
    }

    CMineralListDlg(int firstBoxTop, const LineIds& ids);
    /// Finds the line controls; after they are built.
    void BindLines();

    /// The number box was accepted with a count above 0.
    virtual void Take(uint16_t /*prototypeId*/, uint32_t /*count*/) {}
    /// A click on a control other than the list's own.
    virtual void PressOwnButton(int /*id*/) {}
    void OnControl(const ControlEvent& event) override;

    CMineralList m_list;

private:
    void AskTake(int line);

    CMineralList::Lines m_lines;
    LineIds m_ids;
    int m_firstBoxTop;
    int32_t m_takeAnswer = 0;
    uint32_t m_takeCount = 0;
    uint16_t m_takePrototype = 0;
};
