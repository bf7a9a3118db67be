#pragma once

#include "client/engine/graphics/texture/Texture.h"
#include "client/gui/msgbox/MessageBox.h"
#include "common/base/FrameTimers.h"

#include <memory>
#include <vector>

/// Who takes the boxes away: the game's doing leaves the places of its questions keeping clicks from the world for a
/// moment, since a click may have been on its way to one of their buttons; the player's own (Esc) does not, since he
/// has seen them go.
enum class BoxRemoval
{
    ByGame,
    ByPlayer,
};

/// Keeps the message boxes: it owns each from its creation, updates the shown ones once a frame in the order shown,
/// and deletes them when they are done. Main thread only.
class CMessageBoxMgr
{
public:
    static CMessageBoxMgr& GetInstance();

    CMessageBoxMgr() = default;
    CMessageBoxMgr(const CMessageBoxMgr&) = delete;
    CMessageBoxMgr& operator=(const CMessageBoxMgr&) = delete;
    /// What Shutdown did not delete is left alone: the GUI and the device it belongs to have gone.
    ~CMessageBoxMgr();

    /// Once at start-up, after the device exists: the boxes' texture, their frame timer and the GUI's hooks.
    void LoadSkin();
    /// Null before LoadSkin.
    const CTexture* GetTexture() const { return m_texture.get(); }

    /// Once a frame. True when a box used the frame's input. Deletes the boxes that were made but not shown.
    bool Update();
    /// Removes every shown box, answering questions as cancelled, unless it is persistent and `keepPersistent`.
    void RemoveAll(bool keepPersistent, BoxRemoval removal = BoxRemoval::ByGame);
    /// Deletes every box, shown or not, and releases the texture: before the GUI stops.
    void Shutdown();

    /// Hides and deletes one box, shown or not, without answering it; nothing for a box that is gone.
    void Remove(const CMessageBox* box);
    bool Contains(const CMessageBox* box) const;
    size_t GetCount() const { return m_boxes.size(); }
    /// The shown box at that place in the order shown, or null past the last.
    const CMessageBox* GetBox(size_t index) const { return index < m_boxes.size() ? m_boxes[index].get() : nullptr; }
    bool IsAnyOpen() const;
    /// A shown box takes a press of Return as its answer.
    bool AnswersReturn() const;
    /// Null when no box is shown.
    CMessageBox* GetFront() const { return m_boxes.empty() ? nullptr : m_boxes.front().get(); }
    void DrawOnDevice(IDirect3DDevice8* device);

private:
    friend class CMessageBox;

    CMessageBox& Create();
    /// Takes the box into the shown list, from wherever it was.
    void Add(CMessageBox* box);
    /// Takes the box out of both lists, without deleting it. A deleted box leaves the GUI manager's forms by itself.
    std::unique_ptr<CMessageBox> Take(const CMessageBox* box);
    void RemoveAllBut(const CMessageBox* kept, bool keepPersistent, BoxRemoval removal);
    /// Hides a box that is done; the place of a question that goes unanswered keeps the clicks aimed at it from the
    /// world for a moment.
    void Vacate(CMessageBox& box, bool unanswered);

    std::vector<std::unique_ptr<CMessageBox>> m_boxes;
    std::vector<std::unique_ptr<CMessageBox>> m_unshown;
    int m_frameTimer = kNoFrameTimer;
    std::unique_ptr<CTexture> m_texture;
};
