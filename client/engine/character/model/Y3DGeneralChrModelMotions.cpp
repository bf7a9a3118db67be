/*
 * Turns motion names into animation packs bound to the model's holders, one pack for each holder.
 * PlayMotion serves both the primary and the overlay set: it finds the motion in the current sheet
 * or a parent, picks a variant and hands its packs to BindPack. Speed changes go to both sets.
 * Raised events wait in two lists paired by index, which CheckEvent consumes and FreePendingEvents
 * empties.
 */
#include "client/engine/character/model/Y3DGeneralChrModel.h"

#include "client/engine/character/core/AniHolder.h"
#include "client/engine/character/core/AniPack.h"
#include "client/engine/character/core/ChrEventGenerator.h"
#include "client/engine/character/core/ChrModelDesc.h"
#include "client/engine/character/core/NameTable.h"
#include "client/engine/character/core/ResourceCache.h"
#include "common/base/Random.h"

#include <algorithm>

bool CY3DGeneralChrModel::SetMotionSheet(const char* sheetName)
{
    if (!IsValid())
        return true;
    if (!sheetName || !m_description)
        return false;
    const Y3DId sheet = Y3DNames().motionSheets.Find(sheetName);
    // Tested before the id is stored, so a sheet that the description lacks leaves the current one
    // in use.
    if (!m_description->GetMotionSheet(sheet))
        return false;
    m_sheetId = sheet;
    return true;
}

const char* CY3DGeneralChrModel::GetMotionSheetName() const
{
    if (!IsValid())
        return nullptr;
    return Y3DNames().motionSheets.GetName(m_sheetId).c_str();
}

int CY3DGeneralChrModel::SetMotion(const char* motionName, uint32_t holderMask, int transitionLength, int variant)
{
    if (!IsValid() || !motionName)
        return 0;
    return PlayMotion(Y3DNames().motions.Find(motionName), holderMask, transitionLength, variant);
}

int CY3DGeneralChrModel::PlayMotion(int motionId, uint32_t holderMask, int transitionLength, int variant, bool overlay)
{
    if (!m_description || motionId == kNullId)
        return 0;
    const CY3DChrModelDesc::Motion* motion = nullptr;
    // The nearest sheet wins: a motion here hides one with the same id in a parent, even when it
    // has no variants and so plays nothing.
    for (const CY3DChrModelDesc::MotionSheet* sheet = m_description->GetMotionSheet(m_sheetId); sheet && !motion;
         sheet = sheet->parent)
    {
        const auto found = sheet->motions.find(motionId);
        if (found != sheet->motions.end())
            motion = &found->second;
    }
    if (!motion || motion->variants.empty())
        return 0;

    const CY3DChrModelDesc::MotionVariant* chosen = nullptr;
    const int variantCount = static_cast<int>(motion->variants.size());
    // Only -1 asks for a random draw. Other values are clamped: with 3 variants, 7 picks index 2
    // and -5 picks index 0.
    if (variant != -1)
        chosen = &motion->variants[std::clamp(variant, 0, variantCount - 1)];
    else if (motion->totalWeight > 0)
    {
        // Weights that are not positive would make the draw meaningless; such a motion plays nothing.
        const int drawn = Random() % motion->totalWeight;
        // Takes the first variant whose running total exceeds the draw, so the totals must ascend.
        // With totals 50, 80 and 100, a draw of 49 picks the first and 50 the second.
        for (const CY3DChrModelDesc::MotionVariant& candidate : motion->variants)
            if (candidate.cumulativeWeight > drawn)
            {
                chosen = &candidate;
                break;
            }
    }
    if (!chosen)
        return 0;

    HolderSet& set = overlay ? m_overlay : m_primary;
    const int holders = HolderCount();
    // A zero mask selects every holder; otherwise bit i selects holder i, so 5 means holders 0 and
    // 2. The test against 32 avoids an undefined shift, which leaves later holders reachable only
    // with mask 0. Holders beyond the variant's packs keep what they have.
    for (int i = 0; i < holders && i < static_cast<int>(chosen->packs.size()); ++i)
        if (holderMask == 0 || (i < 32 && (holderMask & (1u << i))))
            BindPack(set, chosen->packs[i], i, transitionLength, !overlay);
    return motionId;
}

// A null id or a failed load leaves the holder with its former pack. Only the upper bound of
// `holderIndex` is tested here; the loop in PlayMotion counts from 0.
void CY3DGeneralChrModel::BindPack(HolderSet& set, int packId, int holderIndex, int transitionLength, bool primary)
{
    if (packId == kNullId || holderIndex >= HolderCount())
        return;
    auto [loaded, handle] = AnimationPackCache().Acquire(Y3DNames().fileNames.GetName(packId).c_str());
    if (!loaded)
        return;
    CY3DAniPackHandle& current = set.packs[holderIndex];
    // The set already holds a handle to this pack, so the second one is given back.
    if (handle.object == current.object)
        handle.Release();
    else
        current = handle; // The old pack stays cached.
    set.holders[holderIndex].SetAniPack(current.object);
    // The mixer learns only whether there is a transition, not its length: 1 and 30 have the same
    // effect here. Overlay packs leave this setting untouched.
    if (primary)
        m_mixer.SetHolderTransition(holderIndex, transitionLength != 0);
    set.cursors[holderIndex].Bind(packId);
}

void CY3DGeneralChrModel::SetOverlayMotion(const char* motionName, uint32_t holderMask, float overlayWeight,
                                           uint8_t overlayMode)
{
    if (!IsValid() || !motionName || !m_initialized)
        return;
    PlayMotion(Y3DNames().motions.Find(motionName), holderMask, 0, -1, true);
    m_mixer.SetOverlayWeight(overlayWeight);
    m_mixer.SetOverlayMode(overlayMode);
}

bool CY3DGeneralChrModel::SetAnimationSpeed(float speed, int holderIndex)
{
    if (!IsValid())
        return true;
    const int holders = HolderCount();
    if (holderIndex != -1)
    {
        if (holderIndex < 0 || holderIndex >= holders)
            return false;
        m_primary.holders[holderIndex].SetSpeed(speed);
        m_overlay.holders[holderIndex].SetSpeed(speed);
        // Zero marks the speeds as mixed. After 1.0 for all and 1.5 for holder 2, the next 1.0 for
        // all differs from 0 and is written to each holder again.
        if (speed > 0 && speed != m_holderSpeed)
            m_holderSpeed = 0;
        return true;
    }
    // The creatures set their speed every frame: while every holder has it already, none needs to be touched.
    if (speed > 0 && speed != m_holderSpeed)
    {
        for (int i = 0; i < holders; ++i)
        {
            m_primary.holders[i].SetSpeed(speed);
            m_overlay.holders[i].SetSpeed(speed);
        }
        m_holderSpeed = speed;
    }
    return true;
}

bool CY3DGeneralChrModel::IsMotionEnded(int holderIndex) const
{
    // A part that does not exist plays nothing, so the creatures' idle step takes it as ended.
    if (!IsValid() || holderIndex < 0 || holderIndex >= HolderCount())
        return true;
    return m_primary.holders[holderIndex].IsEnded();
}

bool CY3DGeneralChrModel::IsOverlayMotionEnded(int holderIndex) const
{
    if (!IsValid() || holderIndex < 0 || holderIndex >= HolderCount())
        return false;
    return m_overlay.holders[holderIndex].IsEnded();
}

// Makes the same test as IsOverlayMotionEnded but answers true for a missing holder, where that
// one answers false.
bool CY3DGeneralChrModel::IsOverlayReady(int holderIndex) const
{
    if (!IsValid() || holderIndex < 0 || holderIndex >= HolderCount())
        return true;
    return m_overlay.holders[holderIndex].IsEnded();
}

bool CY3DGeneralChrModel::CheckEvent(const char* eventName, int* argumentId)
{
    if (!IsValid())
        return true;
    // Most frames raise nothing: spare them the name lookup.
    if (m_pendingEvents.empty())
        return false;
    const Y3DId event = Y3DNames().events.Find(eventName);
    // Consumed entries hold kNullId, so an unknown name would match one of them without this test.
    if (event == kNullId)
        return false;
    const auto found = std::find(m_pendingEvents.begin(), m_pendingEvents.end(), event);
    if (found == m_pendingEvents.end())
        return false;
    // The event's position also finds its argument. The entry is then blanked, not erased, which
    // keeps both lists aligned; an event raised twice is reported by two calls.
    if (argumentId)
        *argumentId = m_pendingArguments[found - m_pendingEvents.begin()];
    *found = kNullId;
    return true;
}

void CY3DGeneralChrModel::FreePendingEvents()
{
    // Cleared, not shrunk: the capacity is reused by the next frames.
    m_pendingEvents.clear();
    // Must be emptied together with the events, since the two are paired by index.
    m_pendingArguments.clear();
}
