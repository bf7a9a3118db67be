#pragma once

// Drawing the world's overlays beside what lies over them.

#include "client/gui/core/GUITypes.h"

#include <optional>
#include <span>
#include <string>
#include <vector>

class CGUIImageLabel;
class CGUILabel;
class CGUIManager;
struct CSpriteRecord;
struct IDirect3DDevice8;

/// Draws the labels, marks and boards over the creatures where nothing lies over them: not the shown windows, which are
/// drawn after the world's labels and whose translucent grounds would show a label beneath mixed with their own texts,
/// nor the figures of nearer creatures, which hide what stands behind them, labels as much as bodies. The part of a
/// label beside them is drawn whole; nor the floating numbers of other creatures, which stand over every label but
/// their own creature's, so that a hit's number never runs through another's name or board. Each draw adds what it
/// covered to a room that the caller keeps. Its lists keep their memory from frame to frame.
class COverlayPainter
{
public:
    /// The frame begins: the shown windows along the screen's top are found again.
    void BeginFrame();
    /// The windows along the screen's top, widened by the clearance that a plate keeps from them.
    std::span<const GUIRect> TopWindows() const { return m_topWindows; }

    /// The figures in front of the creature whose overlays are drawn next.
    void ClearFiguresInFront() { m_figuresInFront.clear(); }
    void AddFigureInFront(const GUIRect& figure) { m_figuresInFront.push_back(figure); }
    /// While it measures, every draw only places what it would draw and adds that to its room, as if nothing lay over
    /// it; nothing reaches the screen.
    void SetMeasuring(bool measuring) { m_measuring = measuring; }
    bool IsMeasuring() const { return m_measuring; }
    /// The floating numbers of the other creatures, where they show this frame.
    void ClearOthersNumbers() { m_othersNumbers.clear(); }
    void AddOthersNumber(const GUIRect& number) { m_othersNumbers.push_back(number); }

    /// Draws what `draw` puts in the screen rectangle, except where a window, a figure in front or another's number
    /// lies over it: as it is where nothing does, otherwise once for each open part, through a viewport of that part.
    /// False when windows and figures cover all of it, and nothing is drawn; a label that only numbers hide keeps its
    /// room, so that the labels laid out around it stay where they are.
    template <typename Draw>
    bool DrawUncovered(IDirect3DDevice8* device, const GUIRect& rect, const Draw& draw)
    {
        return DrawUncovered(
            device, rect, [](const void* context) { (*static_cast<const Draw*>(context))(); }, &draw);
    }

    /// A label centred in its box; what its text covers is added to the room, unless all of it is covered.
    void DrawTextLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom,
                       uint32_t colour, std::optional<GUIRect>& room);
    /// A sprite at its place; what it covers is added to the room.
    void DrawMark(IDirect3DDevice8* device, CSpriteRecord& sprite, std::optional<GUIRect>& room);
    /// A creature's board in its rectangle. The board's picture, whose width its frame rounds to whole pieces, is
    /// centred on the rectangle, over whose middle the text stands; it keeps the rectangle's height.
    void DrawBoard(CGUIImageLabel& board, const GUIRect& area, std::optional<GUIRect>& room);

private:
    bool DrawUncovered(IDirect3DDevice8* device, const GUIRect& rect, void (*draw)(const void*), const void* context);
    /// The parts of the rectangle that no shown window, no figure in front and, with `numbers`, no other creature's
    /// number covers.
    const std::vector<GUIRect>& OpenParts(const CGUIManager* manager, const GUIRect& rect, bool numbers);

    std::vector<GUIRect> m_topWindows;
    std::vector<GUIRect> m_figuresInFront;
    std::vector<GUIRect> m_othersNumbers;
    std::vector<GUIRect> m_openParts;
    bool m_measuring = false;
};

/// Gives the label its text, centred in its box, and gives back where the text stands.
GUIRect PlaceLabel(CGUILabel& label, const std::string& text, int left, int top, int right, int bottom);

/// Widens the room to hold the rectangle; an empty room becomes the rectangle.
void AddRoom(std::optional<GUIRect>& room, const GUIRect& rect);

bool Overlaps(const GUIRect& a, const GUIRect& b);
