#pragma once

#include "client/engine/graphics/resource/LoadPipeline.h"
#include "client/engine/graphics/resource/LoadRequest.h"

/// Where the makers of load requests push them. It exists for the whole run, with or without a loader.
ThreadQueue<CLoadRequest>& GlobalRequestQueue();

/// Loads the requests of GlobalRequestQueue() on two worker threads. One exists at a time; main thread only.
class CBackgroundLoader
{
public:
    static constexpr size_t kQueueCapacity = 100000;
    static constexpr size_t kFinishedPerFrame = 10;

    CBackgroundLoader();
    ~CBackgroundLoader();

    /// Null while there is no loader.
    static CBackgroundLoader* GetInstance() { return s_instance; }

    /// Starts the workers unless they are running.
    void Start() { m_pipeline.Start(); }

    /// Once per frame: finishes a few of the parsed requests.
    void FinishLoaded() { m_pipeline.FinishLoaded(kFinishedPerFrame); }

    /// Returns when every queued request has been parsed or given up.
    void WaitIdle() { m_pipeline.WaitIdle(); }

    /// Loads and finishes everything queued, after which any request may be freed. The workers stay, ready for more.
    void Stop() { m_pipeline.Drain(); }

private:
    static inline CBackgroundLoader* s_instance = nullptr;

    CLoadPipeline<CLoadRequest> m_pipeline;
};
