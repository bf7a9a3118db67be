#pragma once

// The wait at a chosen respawn point: how many wait there, for how long, and how far the wait has come.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/hud/HudSprites.h"
#include "client/ui/respawn/RespawnProgress.h"

#include <cstdint>

class CRespawnWaitDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Close = 0,
        Respawn = 1,
        Count = 10,
        Time,
        Progress,
        Percentage,
    };

    CRespawnWaitDlg();
    ~CRespawnWaitDlg() override;

    /// A respawn-area reply: the point, the number waiting there and the waiting time. A running flag restarts the
    /// progress.
    void SetData(uint32_t point, uint16_t count, uint8_t hours, uint8_t minutes, uint8_t seconds, uint8_t running);
    /// Without a running progress both buttons may be used; the bar starts empty either way.
    void ResetProgress(uint8_t running);
    void SetOpenedWithMap(int32_t value) { m_openedWithMap = value; }

    void Update(bool& handled, bool& over) override;
    void OnHide(CGUIObject* sender) override;

    uint32_t GetPoint() const { return m_point; }
    float GetTotalTime() const { return m_progress.total; }
    int32_t GetElapsedTicks() const { return m_progress.elapsed; }
    /// 0 to 100.
    int GetPercentage() const;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    respawn::WaitProgress m_progress; ///< The total in seconds.
    uint32_t m_point = 0;
    int32_t m_openedWithMap = 0;
    int32_t m_infoRequested = 0;
    CHudSprites m_sprites;
};

CRespawnWaitDlg* GetRespawnWaitDlg();
