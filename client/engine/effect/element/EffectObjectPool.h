#pragma once

#include "client/engine/effect/element/EffectObject.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

/// Effect objects that have played, kept to play again: in a crowd the same few effects start many times a second, and
/// an object made afresh makes its elements, their buffers and their textures again each time. An object taken from
/// the pool is in the state that making and loading it would leave. Main thread only.
class CEffectObjectPool
{
public:
    /// Gives the object back to the pool rather than deleting it.
    struct GiveBack
    {
        void operator()(CEffectObject* object) const noexcept;
    };
    using Handle = std::unique_ptr<CEffectObject, GiveBack>;

    /// Objects of one kind kept beyond this are deleted.
    static constexpr size_t kKeptOfAKind = 64;

    static CEffectObjectPool& GetInstance();

    /// An object of that file, marked or not, loaded as `CEffectObject::Load` loads it: one that played before, or a
    /// new one.
    Handle Take(const std::string& folder, const std::string& fileName, bool visible, bool marked);

    /// Deletes every object kept, for a new data folder or the end of the device.
    void Clear();
    size_t GetKeptCount() const;

private:
    struct Kind
    {
        const EffectFile* file;
        bool visible;
        bool marked;
        bool operator==(const Kind&) const = default;
    };
    struct KindHash
    {
        size_t operator()(const Kind& kind) const noexcept;
    };

    void Keep(std::unique_ptr<CEffectObject> object);

    std::unordered_map<Kind, std::vector<std::unique_ptr<CEffectObject>>, KindHash> m_kept;
};
