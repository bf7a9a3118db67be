#pragma once

#include "login/patch/Patcher.h"

#include <future>
#include <mutex>

struct PatchProgress
{
    std::string status;
    float file = 0;
    float overall = 0;
};

/// Does one patch run on a thread of its own. That thread touches no window: the owner asks how it is going.
class CPatchWorker : private CPatchObserver
{
public:
    explicit CPatchWorker(const PatchJob& job);

    /// Stops the run and waits for its thread, which gives up at once whatever the server does.
    ~CPatchWorker() override;

    PatchProgress Progress() const;

    /// Nothing while the run goes on. Gives the outcome once.
    std::optional<PatchOutcome> TakeOutcome();

private:
    void OnStatus(const std::string& text) override;
    void OnFileProgress(float percent) override;
    void OnOverallProgress(float percent) override;

    mutable std::mutex m_mutex;
    PatchProgress m_progress;
    CPatcher m_patcher;
    std::future<PatchOutcome> m_run; ///< Last, so that its thread starts when the rest exists.
};
