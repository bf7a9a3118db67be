#pragma once

// The redistribution of the five attributes of a character past its starting class: points are taken out of
// attributes, never below the class's base for the level, into a pool, and put back; the whole distribution goes to
// the server in one request after a question. Mode 1 spends one of the character's free redistributions; mode 0 pays
// with a retraining item and returns at most 800 points.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/CharacterRecords.h"

#include <cstdint>

class CCharAttrDlg : public CGUIDialog
{
public:
    static constexpr uint16_t kRetrainItem = 9201;
    static constexpr int32_t kMaxReturnedWithItem = 800;

    enum Mode : uint8_t
    {
        WithItem = 0,
        Free = 1,
    };

    enum class Control
    {
        /// Raise of attribute k is 2k, lower 2k + 1.
        FirstAttributeButton = 0,
        Ok = 16,
        Cancel = 17,
        FirstValue = 20,
        ReturnedValue = 25,
        PoolValue = 26,
        FirstMarker = 30,
        FirstName = 40,
    };

    CCharAttrDlg();
    ~CCharAttrDlg() override;

    /// Before the window shows.
    void SetMode(Mode mode) { m_mode = mode; }
    Mode GetMode() const { return m_mode; }

    const StatRecord& GetWorking() const { return m_working; }
    int32_t GetReturnedPoints() const { return m_returned; }
    bool IsBusy() const { return m_busy; }

    void OnShow(CGUIObject* sender) override;
    /// Sends a confirmed distribution and shows the figures.
    void Update(bool& handled, bool& over) override;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void Raise(int attribute);
    void Lower(int attribute);
    void Confirm();
    void Send();
    void RefreshLabels();

    StatRecord m_working;
    StatRecord m_minimum;
    StatRecord m_start;
    int32_t m_answer = 0;
    int32_t m_returned = 0;
    bool m_busy = false;
    Mode m_mode = Free;
};

/// Null while there is none.
CCharAttrDlg* GetCharAttrDlg();
