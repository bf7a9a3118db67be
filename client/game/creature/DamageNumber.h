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

/// Where the floating numbers of one frame stand, so that a number that would fall on another creature's number is
/// moved aside, left or right, until it stands clear of it. Numbers of one creature are left where they are.
class CDamageNumberPlaces
{
public:
    /// Forgets the frame's numbers.
    void Clear() { m_taken.clear(); }
    /// The frame's numbers become the last frame's; the next frame places its own.
    void NextFrame()
    {
        m_last.swap(m_taken);
        m_taken.clear();
    }
    /// Where each number of the last frame stood, and whose it was.
    template <typename Visit>
    void ForEachOfLastFrame(const Visit& visit) const
    {
        for (const Taken& taken : m_last)
            visit(taken.left, taken.top, taken.right, taken.bottom, taken.owner);
    }
    /// How far to move a number spanning [left, right) x [top, bottom) to the right (negative: to the left) so that it
    /// covers no number of another owner placed this frame; the moved number's place is taken.
    int Place(int left, int top, int right, int bottom, const void* owner);

private:
    struct Taken
    {
        int left, top, right, bottom;
        const void* owner;
    };
    std::vector<Taken> m_taken;
    std::vector<Taken> m_last;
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
    /// With `places`, each number moves aside from the numbers of other creatures drawn before it in the frame.
    void Render(IDirect3DDevice8* device, bool hidden, float screenX, float screenY, int colorSet,
                CDamageNumberPlaces* places = nullptr);
    /// Where this frame's `Render` over the anchor point draws each number, before any moves aside from another
    /// creature's: `visit` (left, top, right, bottom) for each that shows.
    template <typename Visit>
    void ForEachPlace(bool hidden, float screenX, float screenY, int colorSet, const Visit& visit) const
    {
        const float elapsed = FrameElapsed();
        for (const auto& record : m_records)
        {
            const Placement placed = PlacementOf(*record, hidden, static_cast<int>(screenX), screenY, colorSet);
            if (placed.size > 0)
                visit(placed.left, placed.top, placed.right, placed.bottom);
            // The draw ends with the first number that expires.
            if (static_cast<int>(static_cast<float>(record->timeLeft) - elapsed) <= 0)
                return;
        }
    }
    /// One number or word image; `style` as the kind-to-style table gives it.
    void Draw(IDirect3DDevice8* device, int x, int y, uint8_t alpha, int style, int32_t value, float size, int side);

    size_t GetCount() const { return m_records.size(); }
    const std::vector<std::unique_ptr<DamageNumberRecord>>& GetRecords() const { return m_records; }

private:
    struct Extent
    {
        float left, top, width, height;
    };
    /// Where `Draw` puts the number or word, relative to its anchor.
    static Extent ExtentOf(int style, int32_t value, float size, int side);
    /// How a record shows this frame: its style, size, alpha, the row it is drawn at and the screen rectangle it takes.
    struct Placement
    {
        int style = 0;
        float size = 0;
        uint8_t alpha = 0;
        int y = 0;
        int left = 0, top = 0, right = 0, bottom = 0;
    };
    static Placement PlacementOf(const DamageNumberRecord& record, bool hidden, int x, float screenY, int colorSet);
    /// The milliseconds by which this frame ages the records.
    static float FrameElapsed();

    std::unique_ptr<CTexture> m_digits;
    std::vector<std::unique_ptr<DamageNumberRecord>> m_records;
};

/// The draw style of a record kind in one of the two colour sets; 4 (a critical hit) grows, see `Render`.
int GetDamageNumberStyle(uint16_t kind, int colorSet);
