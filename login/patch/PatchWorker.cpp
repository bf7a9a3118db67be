#include "login/patch/PatchWorker.h"

CPatchWorker::CPatchWorker(const PatchJob& job)
    : m_patcher(job, *this), m_run(std::async(std::launch::async, [this] { return m_patcher.Run(); }))
{
}

CPatchWorker::~CPatchWorker()
{
    m_patcher.Stop();
    if (m_run.valid())
        m_run.wait();
}

PatchProgress CPatchWorker::Progress() const
{
    const std::scoped_lock lock(m_mutex);
    return m_progress;
}

std::optional<PatchOutcome> CPatchWorker::TakeOutcome()
{
    const bool done = m_run.valid() && m_run.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    return done ? std::optional(m_run.get()) : std::nullopt;
}

void CPatchWorker::OnStatus(const std::string& text)
{
    const std::scoped_lock lock(m_mutex);
    m_progress.status = text;
}

void CPatchWorker::OnFileProgress(float percent)
{
    const std::scoped_lock lock(m_mutex);
    m_progress.file = percent;
}

void CPatchWorker::OnOverallProgress(float percent)
{
    const std::scoped_lock lock(m_mutex);
    m_progress.overall = percent;
}
