#pragma once

#include "client/gamedata/item/Item.h"
#include "client/gamedata/skill/SkillIds.h"
#include "client/gamedata/tables/SkillProtoType.h"

class CSlotItem;
using SlotPtr = std::unique_ptr<CSlotItem>;

/// What the windows attach to a slot in order to draw it: the icons, the tooltip and the overlays of CSlotItemView.
/// It dies with the slot.
class CSlotView
{
public:
    virtual ~CSlotView() = default;
};

struct SlotCooldown
{
    uint32_t total = 0;    ///< Milliseconds.
    int32_t remaining = 0; ///< Milliseconds.
    uint16_t grade = 0;    ///< Whose time is running.
    bool held = false;     ///< It does not run until it is started again.

    bool IsRunning() const { return remaining > 0; }
    bool operator==(const SlotCooldown&) const = default;
};

/// An item or a skill in a slot of a window. It holds the same one for life.
///
/// Each Create function gives null for an unknown prototype or skill, a damaged record or a grade that does not exist.
class CSlotItem
{
public:
    static SlotPtr CreateFromProtoID(uint16_t prototypeId, ItemPos pos);
    /// Holds what the record of `source` says: the same serial number, count and attributes.
    static SlotPtr CreateFromItem(const CItem& source, ItemPos pos);
    static SlotPtr CreateCopy(const CSlotItem& source, ItemPos pos) { return CreateFromItem(source.GetItem(), pos); }
    /// From the record that `records` begin with, whose size `size` receives.
    static SlotPtr CreateFromData(ByteView records, size_t* size = nullptr);
    static SlotPtr CreateSkill(uint16_t skillId, SkillStep step, ContainerKind kind, uint8_t index,
                               int32_t remainingCooldown = 0);
    /// With the position and the cool-down of `source`.
    static SlotPtr CreateSkillCopy(const CSlotItem& source);

    CSlotItem(const CSlotItem&) = delete;
    CSlotItem& operator=(const CSlotItem&) = delete;

    CItem& GetItem() { return *m_item; }
    const CItem& GetItem() const { return *m_item; }
    const ItemInfo& GetInfo() const { return m_item->GetInfo(); }
    ItemType GetType() const { return m_item->GetType(); }
    ItemUID GetSerial() const { return m_item->GetUID(); }
    /// The size of a stack, a durability, or a skill's level.
    uint8_t GetCount() const { return m_item->GetNumOrDurability(); }
    void SetCount(uint8_t count) { m_item->SetNumOrDurability(count); }
    /// For a skill, its grade.
    uint8_t GetMaxDurability() const { return m_isSkill ? GetGrade() : m_item->GetMaxNumOrDurability(); }
    /// Only an item has one; a skill keeps its grade there.
    void SetMaxDurability(uint8_t value)
    {
        if (!m_isSkill)
            m_item->SetMaxNumOrDurability(value);
    }
    bool IsRepairable() const { return GetInfo().IsEquipment() && !IsStackable(); }
    bool IsStackable() const { return GetInfo().IsStackable(); }
    /// Armour or a weapon, by its type; shirts, tunics and jewellery are not.
    bool IsEquipment() const { return GetType() >= ItemType::ConArmour && GetType() <= ItemType::SkillAKnife; }

    ItemPos GetPos() const { return m_item->GetPos(); }
    /// The position, except that a move to the cursor leaves it as it was.
    ItemPos GetRestingPos() const { return m_restingPos; }
    void SetItemPos(ItemPos pos);
    void SetPosKind(ContainerKind kind);
    void SetPosIndex(unsigned index);

    bool IsSkill() const { return m_isSkill; }
    /// One that the class has without learning it.
    bool IsClassSkill() const { return m_isClassSkill; }
    /// The item's prototype, or GetSkillID(false).
    uint16_t GetProtoID() const { return m_isSkill ? GetSkillID(false) : m_item->GetPrototypeID(); }
    /// The skill or its alternate, 0 if it has none; while the player casts, whichever was asked for last. For an item,
    /// the skill of a skill book or skill item.
    uint16_t GetSkillID(bool alternate) const;
    /// Of a skill or a skill item.
    uint8_t GetGrade() const;
    SkillStep GetStep() const { return {GetGrade(), GetCount()}; }
    SkillType GetSkillType() const;
    /// Null for an item.
    const SkillProtoType* GetSkillInfo() const;
    /// The skill if its grade has this lock code, or else 0.
    uint16_t GetIdIfGradeFlag(uint8_t lockCode) const;

    /// Starts the cool-down and returns its time. A skill takes that of `grade` of `sourceSkillId`, or its own for 0,
    /// scaled by the player's rate. An item takes `itemTime`, or its full time for 0 or more than that.
    uint32_t SetCooldown(uint16_t grade, bool hold, uint16_t sourceSkillId = 0, uint32_t itemTime = 0);
    /// Lets this frame's time pass. True if no time is left.
    bool UpdateCooldown();
    void ClearCooldown() { cooldown = {.total = cooldown.total}; }

    SlotCooldown cooldown{};
    bool usable = true;

    // For the window that shows the slot.
    int16_t x = 0;
    int16_t y = 0;
    int16_t homeX = 0; ///< Where it lies before scrolling.
    int16_t homeY = 0;
    std::array<uint32_t, 4> markers{};
    std::unique_ptr<CSlotView> view;

private:
    friend class CSlotRef;

    explicit CSlotItem(std::unique_ptr<CItem> item);
    static SlotPtr HoldItem(std::unique_ptr<CItem> item, std::optional<ItemPos> pos);
    void StartPotionCooldown();

    std::unique_ptr<CItem> m_item;
    ItemPos m_restingPos;
    bool m_isSkill = false;
    bool m_isClassSkill = false;
    mutable uint16_t m_lastSkillId = 0;
    const std::shared_ptr<CSlotItem*> m_anchor = std::make_shared<CSlotItem*>(this);
};

/// Borrows a slot across frames, and turns null when the slot is destroyed.
class CSlotRef
{
public:
    CSlotRef(CSlotItem* slot = nullptr) : m_anchor(slot ? slot->m_anchor : nullptr) {}

    CSlotItem* Get() const
    {
        const std::shared_ptr<CSlotItem*> anchor = m_anchor.lock();
        return anchor ? *anchor : nullptr;
    }

private:
    std::weak_ptr<CSlotItem*> m_anchor;
};
