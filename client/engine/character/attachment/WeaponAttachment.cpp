/*
 * Builds both trails at construction, on one shared texture, and passes starts and stops to the
 * kind that SetTrailType last chose.
 */
#include "client/engine/character/attachment/WeaponAttachment.h"

#include "client/engine/character/RequestTable.h"

CY3DWeaponAttachment::CY3DWeaponAttachment(const CY3DTransformNode* hand)
{
    const CTextureLoadRequest* texture = TextureRequestTable().GetTexture(kTrailTexture);
    // The trails' constructors only keep the reference to this object, so it may be passed before
    // construction has finished.
    m_ribbon = std::make_unique<CY3DRibbonTrail>(*this, texture);
    m_string = std::make_unique<CY3DStringTrail>(*this, hand, texture);
}

CY3DWeaponAttachment::~CY3DWeaponAttachment() = default;

void CY3DWeaponAttachment::SetTrailType(int setType)
{
    m_stringType = setType == kStringType;
    m_string->SetHidden(!m_stringType);
    m_ribbon->m_hidden = m_stringType ? 1 : 0;
    m_ribbon->hidden = m_stringType ? 1 : 0;
}

void CY3DWeaponAttachment::StartTrail()
{
    m_stringType ? m_string->Start() : m_ribbon->Start();
}

void CY3DWeaponAttachment::StopTrail()
{
    m_stringType ? m_string->Stop() : m_ribbon->Stop();
}
