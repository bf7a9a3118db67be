// What a player wears and carries, turned into the look of its character model; mounting and dismounting.

#include "client/core/GameData.h"
#include "client/engine/character/model/Y3DGeneralChrModel.h"
#include "client/game/control/ControlCamera.h"
#include "client/game/creature/AVCreature.h"
#include "client/game/creature/BodyModels.h"
#include "client/game/creature/CreatureCallbacks.h"
#include "client/game/creature/CreatureEffect.h"
#include "client/game/creature/CreatureManager.h"
#include "client/gamedata/tables/ClassTable.h"
#include "common/base/Clock.h"
#include "common/platform/Win32.h"

#include <cctype>
#include <string_view>

namespace
{
/// The four grades of the grade word.
struct Grades
{
    int head = 0;
    int armour = 0;
    int weapon = 0;
    int shield = 0;
};

// Four bits per grade, lowest first, so each is 0 to 15. The word 0x4321 gives head 1, armour 2,
// weapon 3 and shield 4.
Grades SplitGrades(uint16_t word)
{
    return {word & 0xF, (word >> 4) & 0xF, (word >> 8) & 0xF, (word >> 12) & 0xF};
}

// The pointer is borrowed from the string and becomes invalid when that string changes. Null
// stands for an empty equipment place.
const char* PartOrNull(const std::string& name)
{
    return name.empty() ? nullptr : name.c_str();
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i)
    {
        // The casts matter: std::tolower is undefined for a negative char value, which a non-ASCII
        // byte can have.
        if (std::tolower(static_cast<unsigned char>(text[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    }
    return true;
}

// Any value other than 1 takes the second file of each pair in MountFile.
bool IsMale(const CharData& record)
{
    return record.identity.sex == 1;
}

/// The model of a mount part for the rider's race and sex; nothing for a race that has no such mount.
std::optional<std::string> MountFile(const std::string& mount, uint8_t race, bool male)
{
    // The ending depends on race and sex: "mnt_x" becomes "mnt_x_M.GCMDS" for a male of race 0 and
    // "mnt_x_C.GCMDS" for a male Ormun.
    if (StartsWithNoCase(mount, "mnt_"))
    {
        if (race == 0)
            return mount + (male ? "_M.GCMDS" : "_W.GCMDS");
        if (race == kRaceOrmun)
            return mount + (male ? "_C.GCMDS" : "_O.GCMDS");
        return std::nullopt;
    }
    if (StartsWithNoCase(mount, "Rider"))
        return mount + (male ? "_M.GCMDS" : "_W.GCMDS");
    if (mount.empty())
        return std::nullopt;
    return mount + ".GCMDS";
}

bool IsSpaceHeld()
{
    // The high bit tells that the key is down right now; the other bits are ignored.
    return (GetAsyncKeyState(VK_SPACE) & 0x8000) != 0;
}
} // namespace

// Called before equipment is applied, because the race decides which slots, layers and files are
// used.
void TAVCreature::RefreshRaceAndClass(const CharData& record)
{
    m_race = record.identity.race;
    m_class = static_cast<int16_t>(record.identity.classId);
}

// The grades to draw, which may differ from the stored ones. 0 makes all four grades zero while
// m_gradeWord itself is kept.
uint16_t TAVCreature::GetShownGradeWord() const
{
    if (const CGameData* game = FindGameData(); game && !(game->GetOptions().appearance & kShowExtraPiece))
        return 0;
    // Only other creatures lose their grades while hidden or concealed; the player still sees
    // those of the own character.
    if (GetCreatureMgr().GetControlledCreature() != this && m_effect &&
        (m_effect->IsEnchantSet(StatusEffect::Hidden) || m_effect->IsEnchantSet(StatusEffect::Concealed)))
        return 0;
    return m_gradeWord;
}

// Needs a model, which SetWeaponState checks before it calls this.
void TAVCreature::AttachHandItems(int weaponHolder, int shieldHolder)
{
    const Grades grades = SplitGrades(GetShownGradeWord());
    const bool ormun = m_race == kRaceOrmun;
    // The lowest bit of m_weaponSet picks one of two sets; set 1 lies one place after set 0 in the
    // equipment. An Ormun always uses set 0 and gets no SHIELD attachment, since ChangeEquipment
    // draws its shield part as an outfit layer.
    const size_t set = ormun ? 0 : static_cast<size_t>(m_weaponSet & 1);
    m_model->SetAttachment("WEAPON", PartOrNull(m_equipment[EquipmentPart::Weapon + set]), grades.weapon, grades.weapon,
                           false);
    if (!ormun)
        m_model->SetAttachment("SHIELD", PartOrNull(m_equipment[EquipmentPart::Shield + set]), grades.shield,
                               grades.shield, false);
    m_model->SelectAttachmentHolder("WEAPON", weaponHolder);
    // A negative holder leaves the shield where it is.
    if (!ormun && shieldHolder >= 0)
        m_model->SelectAttachmentHolder("SHIELD", shieldHolder);
}

// Returns false without a record or a model. Race and class are refreshed even when the model is
// still missing.
bool TAVCreature::SetWeaponState(WeaponState state)
{
    const CharData* record = FindRecord();
    if (!record)
        return false;
    RefreshRaceAndClass(*record);
    if (!m_model)
        return false;

    const size_t set = m_race == kRaceOrmun ? 0 : static_cast<size_t>(m_weaponSet & 1);
    switch (state)
    {
    case WeaponState::Away:
        m_model->SetMotionSheet("NO_WEAPON");
        AttachHandItems(0, 2);
        return true;
    case WeaponState::InHand: {
        const auto& weaponMotion = GetCreatureCallbacks().getWeaponMotionType;
        // With no callback to name a sheet, the one-hand sheet is assumed, and the attachments are
        // left as they were apart from the weapon's holder.
        if (!weaponMotion)
        {
            m_model->SetMotionSheet("WEAPON_ONE_HAND");
            m_model->SelectAttachmentHolder("WEAPON", 1);
            motion.weaponOut = true;
            return true;
        }
        // A sitting creature gets the Away look instead. The call goes one level deep, since that
        // case does not call back, and motion.weaponOut keeps its value.
        if (motion.sitting)
            return SetWeaponState(WeaponState::Away);
        const std::string sheet =
            weaponMotion(m_equipment[EquipmentPart::Weapon + set], m_equipment[EquipmentPart::Shield + set], m_class);
        m_model->SetMotionSheet(sheet.c_str());
        // This one sheet name means that nothing is held ready; any other name counts as a drawn
        // weapon.
        motion.weaponOut = sheet != "NO_WEAPON_B";
        AttachHandItems(1, 3);
        return true;
    }
    // Differs from Away only in the shield's holder, 1 instead of 2.
    case WeaponState::Riding:
        m_model->SetMotionSheet("NO_WEAPON");
        AttachHandItems(0, 1);
        return true;
    }
    return false;
}

// Switches between the body model and the mount model. ChangeEquipment calls it after storing the
// new parts and checking the model, and both are relied on here.
void TAVCreature::ChangeMount(const CharData& record)
{
    EndJump();
    if (GetCreatureMgr().GetControlledCreature() == this)
        StartCameraHitShake();

    const int32_t classId = m_class;
    const bool quickClass = classId == 2 || classId == 7 || classId == 24;
    // The landing action is forced except during JumpAttack2, or for classes 2, 7 and 24 while the
    // space key is held.
    if (!(channels.lower == CreatureAction::JumpAttack2 || (quickClass && IsSpaceHeld())))
    {
        SetAction(CreatureAction::Land, CreatureAction::Land);
        motion.attackPhase = 0;
    }

    // Place, direction and swimming are read before ReplaceModel, so that they can be carried over
    // from the old model to the new one.
    const CVector3 position = GetPosition();
    const float direction = GetDirection();
    const bool wasSwimming = m_model->m_swimming;
    const bool male = IsMale(record);
    const std::string& mount = m_equipment[EquipmentPart::Mount];

    CY3DGeneralChrModel* replaced = nullptr;
    // State 1 means already riding, so a call in that state dismounts even though a mount is still
    // equipped.
    if (mount.empty() || m_mountState == 1)
    {
        m_modelFile = BodyModelOf(m_race, male);
        replaced = GetCreatureMgr().ReplaceModel(*this, m_modelFile);
        if (replaced)
        {
            replaced->SetMotionSheet("NO_WEAPON");
            replaced->SetPosition(position);
            replaced->SetDirection(direction);
        }
        m_mountState = 0;
    }
    else
    {
        // If this race has no such mount, the current model stays in place.
        if (const std::optional<std::string> file = MountFile(mount, m_race, male))
        {
            m_modelFile = *file;
            replaced = GetCreatureMgr().ReplaceModel(*this, m_modelFile);
            if (replaced)
            {
                replaced->SetMotionSheet("NO_WEAPON");
                replaced->SetPosition(position);
                replaced->SetDirection(direction);
                replaced->SetMotionSheet("MS");
            }
        }
        m_mountState = 1;
    }
    // The new model does not know that the old one was swimming, so the motion is started again on
    // it.
    if (replaced && wasSwimming)
        replaced->SetMotion("SWIM");
}

// Compares the new parts with the stored ones, stores them, changes the mount if needed, and then
// renews the parts of the look that are affected. With force, outfit, weapon and shield all count
// as changed.
void TAVCreature::ChangeEquipment(const EquipmentNames& parts, uint16_t gradeWord, bool force)
{
    const CharData* record = FindRecord();
    if (!record)
        return;
    RefreshRaceAndClass(*record);
    const bool ormun = m_race == kRaceOrmun;

    bool outfitChanged = force;
    bool weaponChanged = force;
    bool shieldChanged = force;
    for (size_t i = 0; i < EquipmentPart::Count; ++i)
    {
        const std::string& old = m_equipment[i];
        const std::string& now = parts[i];
        if (old.empty() && now.empty())
            continue;
        if (!old.empty() && !now.empty())
        {
            if (old != now)
            {
                // An Ormun's shield is part of the outfit layers, so a new one calls for a rebuild
                // of the outfit instead of a new attachment.
                if (i == EquipmentPart::Shield || i == EquipmentPart::Shield + 1)
                    (ormun ? outfitChanged : shieldChanged) = true;
                else if (i == EquipmentPart::Weapon || i == EquipmentPart::Weapon + 1)
                    weaponChanged = true;
                else
                {
                    outfitChanged = true;
                    // A different mount counts as not yet ridden. If state 1 is wanted,
                    // ChangeMount then puts the rider on the new mount; with the old state 1 it
                    // would dismount.
                    if (i == EquipmentPart::Mount)
                        m_mountState = 0;
                }
            }
        }
        else
            outfitChanged = true;
        // Stored here even for a creature without a model, so its equipment is known before there
        // is anything to dress.
        m_equipment[i] = now;
    }
    m_gradeWord = gradeWord;
    if (!m_model)
        return;

    const bool hasMount = !m_equipment[EquipmentPart::Mount].empty();
    // With a mount equipped, the present state must match the wanted one; without one, a creature
    // that still rides has to get off.
    if ((hasMount && m_mountState != m_wantedMount) || (!hasMount && m_mountState == 1))
    {
        // The outfit layers must be built again, because ChangeMount may have put a different
        // model in place.
        outfitChanged = true;
        ChangeMount(*record);
    }

    // Split after the mount change and from the shown word, so hidden grades are 0 in everything
    // below.
    const Grades grades = SplitGrades(GetShownGradeWord());
    const size_t set = ormun ? 0 : static_cast<size_t>(m_weaponSet & 1);
    const char* weapon = PartOrNull(m_equipment[EquipmentPart::Weapon + set]);
    const char* shield = PartOrNull(m_equipment[EquipmentPart::Shield + set]);
    if (!weaponChanged)
        m_model->SetAttachment("WEAPON", grades.weapon == 0 ? nullptr : weapon, grades.weapon, grades.weapon, false);
    if (!shieldChanged)
        m_model->SetAttachment("SHIELD", grades.shield == 0 ? nullptr : shield, grades.shield, grades.shield, false);

    // An empty part adds no layer.
    const auto addLayer = [&](const char* slot, size_t part, int grade) {
        if (!m_equipment[part].empty())
            m_model->AddOutfitLayer(slot, m_equipment[part].c_str(), grade, grade);
    };
    if (!ormun)
    {
        if (outfitChanged)
        {
            // Layers are not replaced one by one: all are cleared, added again and turned into
            // meshes by a single RebuildMeshes at the end.
            m_model->ClearOutfitLayers();
            addLayer("HEAD", EquipmentPart::Head, grades.head);
            // Three parts share the BODY slot; the first two carry grade 0, and just the last one
            // shows the armour grade.
            addLayer("BODY", EquipmentPart::Body1, 0);
            addLayer("BODY", EquipmentPart::Body2, 0);
            addLayer("BODY", EquipmentPart::Body, grades.armour);
            addLayer("HAND", EquipmentPart::Hand, grades.armour);
            addLayer("FOOT", EquipmentPart::Foot, grades.armour);
            m_model->RebuildMeshes();
        }
        if (weaponChanged)
            m_model->SetAttachment("WEAPON", weapon, grades.weapon, grades.weapon, false);
        if (shieldChanged)
            m_model->SetAttachment("SHIELD", shield, grades.shield, grades.shield, false);
    }
    else
    {
        if (outfitChanged)
        {
            m_model->ClearOutfitLayers();
            addLayer("HEAD", EquipmentPart::Head, grades.head);
            addLayer("BODY", EquipmentPart::Body, grades.armour);
            // The same equipment places feed other slots on this race: Foot goes to PELVIS, Hand
            // to ARM and Shield to SKILL, the last with the shield grade.
            addLayer("PELVIS", EquipmentPart::Foot, grades.armour);
            addLayer("ARM", EquipmentPart::Hand, grades.armour);
            addLayer("SKILL", EquipmentPart::Shield, grades.shield);
            m_model->RebuildMeshes();
        }
        if (weaponChanged)
            m_model->SetAttachment("WEAPON", PartOrNull(m_equipment[EquipmentPart::Weapon]), grades.weapon,
                                   grades.weapon, false);
    }

    // Comes last because it picks the motion sheet and holders for the finished look. Death takes
    // precedence over riding, and the mount state read here already includes the change made
    // above.
    if (motion.dead)
        SetWeaponState(WeaponState::Away);
    else if (m_mountState == 1)
        SetWeaponState(WeaponState::Riding);
    else
        SetWeaponState(WeaponState::InHand);
}
