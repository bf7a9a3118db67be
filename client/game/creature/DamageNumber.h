#pragma once

#include "client/engine/graphics/device/Direct3D.h"

#include "common/base/ClassPool.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTexture;

/// One number or word that floats up over a creature and fades.
struct DamageNumberRecord
{
    GAME_CLASS_POOL(DamageNumberRecord)

    static constexpr int16_t kLifetime = 1500; ///< Milliseconds of drawn frames.

    int16_t timeLeft = kLifetime;
    int32_t value = 0; ///< Its absolute value is shown.
    uint16_t kind = 0; ///< The hit judgement.
    float scale = 1.0f;
    /// 0 centred on the anchor, 1 left of it, 2 right of it.
    int32_t side = 0;
};

/// The floating numbers of one creature. Drawing ages them; an expired record is dropped by the draw that finds it.
class CDamageNumber
{
public:
    CDamageNumber();
    ~CDamageNumber();
    CDamageNumber(const CDamageNumber&) = delete;
    CDamageNumber& operator=(const CDamageNumber&) = delete;

    void Add(std::unique_ptr<DamageNumberRecord> record);
    /// Drops every record and the digit texture; the next draw loads it again.
    void Clear();
    /// Draws and ages the records over the anchor point. `hidden` (the interface is hidden) draws nothing visible but
    /// ages them all the same. `colorSet` 0 or 1 chooses the styles.
    void Render(IDirect3DDevice8* device, bool hidden, float screenX, float screenY, int colorSet);
    /// One number or word image; `style` as the kind-to-style table gives it.
    void Draw(IDirect3DDevice8* device, int x, int y, uint8_t alpha, int style, int32_t value, float size, int side);

    size_t GetCount() const { return m_records.size(); }
    const std::vector<std::unique_ptr<DamageNumberRecord>>& GetRecords() const { return m_records; }

private:
    std::unique_ptr<CTexture> m_digits;
    std::vector<std::unique_ptr<DamageNumberRecord>> m_records;
};

/// The draw style of a record kind in one of the two colour sets; 4 (a critical hit) grows, see `Render`.
int GetDamageNumberStyle(uint16_t kind, int colorSet);
