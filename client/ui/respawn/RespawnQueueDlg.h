#pragma once

// The respawn queue of the war zones: the place in it, the counts of both nations and the progress of the wait.

#include "client/gui/window/GUIDialog.h"
#include "client/ui/respawn/RespawnProgress.h"

#include <array>
#include <cstdint>

struct CharRespawnQueueReply;

class CRespawnQueueDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Leave = 0,
        Place = 10, ///< "place / length"
        FirstCount,
        SecondCount,
        Remaining,
        Progress,
        Percentage,
    };

    /// The five values of the last queue reply: place, length, remaining, and the two nations' counts.
    using QueueValues = std::array<uint16_t, 5>;

    CRespawnQueueDlg();
    ~CRespawnQueueDlg() override;

    /// A queue reply; a remaining count of 0 stops the progress.
    void SetData(const CharRespawnQueueReply& reply);
    /// A respawn choice of the large map starts a queue.
    void StartQueue();
    /// Leaves the queue.
    void OnLeave();
    void StopProgress() { m_progress.running = 0; }

    void Update(bool& handled, bool& over) override;

    int32_t IsRunning() const { return m_progress.running; }
    int32_t HasLeft() const { return m_left; }
    float GetTotalTime() const { return m_progress.total; }
    int32_t GetElapsedTicks() const { return m_progress.elapsed; }
    const QueueValues& GetValues() const { return m_values; }
    /// 0 to 100.
    int GetPercentage() const;

protected:
    void OnControl(const ControlEvent& event) override;

private:
    respawn::WaitProgress m_progress; ///< The total in ticks of 2 ms.
    int32_t m_left = 0;
    QueueValues m_values{};
};

CRespawnQueueDlg* GetRespawnQueueDlg();
