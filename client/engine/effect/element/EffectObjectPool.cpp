/*
 * Hands out effect objects through handles whose deleter brings them back, and keeps them in
 * stacks by file, visibility and marking. Take restarts the one given back last, or loads a new
 * one when none of that kind is kept.
 */
#include "client/engine/effect/element/EffectObjectPool.h"

#include "client/engine/effect/element/EffectFileCache.h"

#include <functional>

void CEffectObjectPool::GiveBack::operator()(CEffectObject* object) const noexcept
{
    GetInstance().Keep(std::unique_ptr<CEffectObject>(object));
}

size_t CEffectObjectPool::KindHash::operator()(const Kind& kind) const noexcept
{
    // The flags flip different low bits, so the four kinds of one file hash apart.
    return std::hash<const EffectFile*>()(kind.file) ^ (kind.visible ? 1 : 0) ^ (kind.marked ? 2 : 0);
}

CEffectObjectPool& CEffectObjectPool::GetInstance()
{
    // Never destroyed: objects given back while the process ends must find it.
    static auto* const pool = new CEffectObjectPool();
    return *pool;
}

CEffectObjectPool::Handle CEffectObjectPool::Take(const std::string& folder, const std::string& fileName, bool visible,
                                                  bool marked)
{
    if (const EffectFile* file = FindEffectFile(folder, fileName))
    {
        const auto kind = m_kept.find({file, visible, marked});
        if (kind != m_kept.end() && !kind->second.empty())
        {
            Handle object(kind->second.back().release());
            kind->second.pop_back();
            object->Restart();
            return object;
        }
    }
    Handle object(new CEffectObject());
    // Set before loading, which uses the marking for the meshes.
    object->SetMarked(marked);
    object->Load(folder, fileName, visible);
    return object;
}

void CEffectObjectPool::Keep(std::unique_ptr<CEffectObject> object)
{
    // Each kept object shares ownership of its file, so the pointer in the key stays valid while
    // the stack holds one. An object without a file is deleted here.
    const EffectFile* file = object->GetFile();
    if (!file)
        return;
    std::vector<std::unique_ptr<CEffectObject>>& kept = m_kept[{file, object->IsVisible(), object->IsMarked()}];
    if (kept.size() < kKeptOfAKind)
        kept.push_back(std::move(object));
}

void CEffectObjectPool::Clear()
{
    m_kept.clear();
}

size_t CEffectObjectPool::GetKeptCount() const
{
    size_t count = 0;
    for (const auto& [kind, objects] : m_kept)
        count += objects.size();
    return count;
}
