#include "client/engine/graphics/resource/BackgroundLoader.h"

ThreadQueue<CLoadRequest>& GlobalRequestQueue()
{
    // Never destroyed: a loader that is torn down by a global's destructor still needs it.
    static auto* const queue = new ThreadQueue<CLoadRequest>(CBackgroundLoader::kQueueCapacity, WhenFull::Report);
    return *queue;
}

CBackgroundLoader::CBackgroundLoader() : m_pipeline(GlobalRequestQueue(), kQueueCapacity, WhenFull::Report)
{
    s_instance = this;
}

CBackgroundLoader::~CBackgroundLoader()
{
    Stop();
    s_instance = nullptr;
}
