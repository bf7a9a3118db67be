#pragma once

#include "client/engine/character/attachment/AttachmentObject.h"
#include "client/engine/character/attachment/RibbonTrail.h"
#include "client/engine/character/attachment/StringTrail.h"

#include <memory>

/// Every attachment the library makes: a mounted mesh with both kinds of trail, of which the model shows one. The
/// trails take "blade_trail_1.dds"; the string is drawn to the bone of the skeleton part "R_HAND".
class CY3DWeaponAttachment : public CY3DAttachmentObject
{
public:
    /// The set type whose weapons show a string instead of a ribbon.
    static constexpr int kStringType = 5;
    static constexpr const char* kTrailTexture = "blade_trail_1.dds";

    /// `hand` may be null; the string then rests at the middle of the weapon.
    explicit CY3DWeaponAttachment(const CY3DTransformNode* hand);
    ~CY3DWeaponAttachment() override;

    /// Shows the string for type kStringType and the ribbon for any other, and hides the other.
    void SetTrailType(int setType);
    bool ShowsString() const { return m_stringType; }

    /// "WP_TRL_ON" and "WP_TRL_OFF": the shown trail starts or stops.
    void StartTrail();
    void StopTrail();

    CY3DRibbonTrail& GetRibbon() { return *m_ribbon; }
    CY3DStringTrail& GetString() { return *m_string; }

private:
    bool m_stringType = false;
    std::unique_ptr<CY3DRibbonTrail> m_ribbon;
    std::unique_ptr<CY3DStringTrail> m_string;
};
