#pragma once

#include "client/engine/graphics/resource/FileResource.h"

#include <boost/pool/object_pool.hpp>

/// Makes and destroys the resource objects of one kind.
class CResourceCreator
{
public:
    virtual ~CResourceCreator() = default;

    /// Null when there is no memory.
    virtual CFileResource* Create() = 0;
    virtual void Destroy(CFileResource* resource) = 0;
};

/// Takes its objects from a pool, and destroys with itself those that are still out.
template <class Resource>
class CPooledResourceCreator final : public CResourceCreator
{
public:
    CFileResource* Create() override { return m_pool.construct(); }
    void Destroy(CFileResource* resource) override { m_pool.destroy(static_cast<Resource*>(resource)); }

private:
    boost::object_pool<Resource> m_pool;
};
