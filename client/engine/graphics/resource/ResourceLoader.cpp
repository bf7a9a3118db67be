/*
 * Keeps pushed resources in a main-thread list until the workers have room, and finishes a few
 * parsed ones per frame. Both Push() and FinishLoaded() top up the read queue, so an overfull
 * burst drains over later frames.
 */
#include "client/engine/graphics/resource/ResourceLoader.h"

CResourceLoader::CResourceLoader()
{
    s_instance = this;
}

CResourceLoader::~CResourceLoader()
{
    Stop();
    if (s_instance == this)
        s_instance = nullptr;
}

void CResourceLoader::Push(CFileResource& resource)
{
    m_waiting.push_back(&resource);
    FeedWorkers();
}

void CResourceLoader::FinishLoaded()
{
    m_pipeline.FinishLoaded(kFinishedPerFrame);
    FeedWorkers();
}

void CResourceLoader::LoadNow(CFileResource& resource)
{
    if (resource.ReadFile() && resource.Parse())
        resource.Complete();
    resource.FreeBuffer();
}

void CResourceLoader::Stop()
{
    // Without workers the waiting list is dropped unloaded, so the loop below makes a single pass.
    if (!m_pipeline.IsRunning())
        m_waiting.clear();

    do
    {
        FeedWorkers();
        m_pipeline.Drain();
    } while (!m_waiting.empty());
}

void CResourceLoader::FeedWorkers()
{
    // Bounding both stages together means that the load queue never has to refuse what a worker passes on.
    while (!m_waiting.empty() && m_pipeline.Pending() < kQueueCapacity && m_readQueue.Push(m_waiting.front()))
        m_waiting.pop_front();
}
