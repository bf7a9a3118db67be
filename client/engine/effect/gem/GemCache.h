#pragma once

#include "client/engine/effect/gem/GemObject.h"
#include "common/base/SingleInstance.h"

/// The GEM objects of the mesh elements, shared by file name and kept for a while after their last user is gone.
/// The instance must be destroyed before the device.
class CGemCache : public CSingleInstance<CGemCache>
{
public:
    /// Loads the file unless it is cached; one that fails to load is cached too, and empty. `lit` is for that load.
    std::shared_ptr<CGemObject> Get(const std::string& path, bool lit);

    size_t Size() const { return m_meshes.size(); }

private:
    void PurgeOneMesh();

    std::vector<std::shared_ptr<CGemObject>> m_meshes; ///< Oldest first.
};
