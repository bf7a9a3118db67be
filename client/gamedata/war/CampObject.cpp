/*
 * Holds a camp's state, its stack of upgrade material, and the timer and fading that draw
 * attention to it. The alert expires when IsTimerRunning is called, not by itself, so that call
 * has to be repeated while an alert is on.
 */
#include "client/gamedata/war/CampObject.h"

#include "common/base/Clock.h"

namespace
{
constexpr uint8_t kDefaultRank = 1;
constexpr uint32_t kAlertTime = 60000;
constexpr int kIconFadeStep = 3;
constexpr int kAlertFadeStep = 8;

uint8_t Fade(uint8_t alpha, int step, uint8_t full)
{
    // The icon goes 89, 86, ... 2, 0 and then back to 89. The floor of 0 matters because 2 - 3
    // would narrow to 255.
    return alpha == 0 ? full : static_cast<uint8_t>(std::max(alpha - step, 0));
}
} // namespace

CCampObject::CCampObject()
{
    rights.fill(kDefaultRank);
}

CCampObject::CCampObject(const CharCreateCampReply& notice)
    : creatureId(notice.creatureId), id(notice.campId), guildId(notice.guildId), hitPoints(notice.hitPoints),
      kind(notice.stage), upgradeStep(notice.upgradeStep), position(notice.position), rights(notice.rights),
      iconType(notice.iconType)
{
}

void CCampObject::SetUpgradeItem(uint8_t count)
{
    if (m_material && count == 0)
        return m_material.reset();

    if (!m_material)
        m_material = CSlotItem::CreateFromProtoID(kCampMaterialId, {});
    // Creation can yield null, and then the camp stays without material. A count above the item's
    // maximum is cut to it.
    if (m_material)
        m_material->SetCount(std::min(count, m_material->GetMaxDurability()));
}

void CCampObject::StartTimer(bool alert)
{
    m_alertStart = alert ? std::optional(TickCount()) : std::nullopt;
}

bool CCampObject::IsTimerRunning()
{
    if (m_alertStart && TickCount() - *m_alertStart >= kAlertTime)
    {
        m_alertStart.reset();
        // The next alert then starts at full strength rather than in mid-fade.
        m_alertAlpha = kFullAlertAlpha;
    }
    return m_alertStart.has_value();
}

void CCampObject::StepColourA()
{
    m_iconAlpha = Fade(m_iconAlpha, kIconFadeStep, kFullIconAlpha);
}

void CCampObject::StepColourB()
{
    m_alertAlpha = Fade(m_alertAlpha, kAlertFadeStep, kFullAlertAlpha);
}
