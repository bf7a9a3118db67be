#pragma once

#include "client/engine/graphics/resource/FileResource.h"
#include "client/engine/graphics/resource/LoadPipeline.h"

#include <deque>

/// Loads the registry's resources on two worker threads. One exists at a time; main thread only. It must be stopped or
/// destroyed before the registry frees its resources.
class CResourceLoader
{
public:
    static constexpr size_t kQueueCapacity = 500;
    static constexpr size_t kFinishedPerFrame = 5;

    CResourceLoader();
    ~CResourceLoader();

    /// Null while there is no loader.
    static CResourceLoader* GetInstance() { return s_instance; }

    /// Starts the workers unless they are running.
    void Start() { m_pipeline.Start(); }

    /// Queues the resource. When the workers have their fill, it waits for a later frame.
    void Push(CFileResource& resource);

    /// Once per frame: finishes a few of the parsed resources and hands waiting ones to the workers.
    void FinishLoaded();

    /// Reads, parses and finishes the resource on the calling thread, without retries.
    static void LoadNow(CFileResource& resource);

    /// Returns when every resource handed to the workers has been parsed or given up.
    void WaitIdle() { m_pipeline.WaitIdle(); }

    /// Loads and finishes everything pushed, after which any resource may be freed. The workers stay, ready for more.
    void Stop();

private:
    void FeedWorkers();

    static inline CResourceLoader* s_instance = nullptr;

    std::deque<CFileResource*> m_waiting;
    ThreadQueue<CFileResource> m_readQueue{kQueueCapacity, WhenFull::StaySilent};
    CLoadPipeline<CFileResource> m_pipeline{m_readQueue, kQueueCapacity, WhenFull::StaySilent};
};
