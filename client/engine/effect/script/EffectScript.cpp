/*
 * Turns a script name into a playing instance, places it and draws it. ReadEsf parses a script and
 * its sub-scripts from disk, Load copies a cached prototype into an instance, and LoadParts makes
 * one pooled object per part. The file's parts, the part states and the part objects are parallel
 * lists sharing one index. The setters record values in the instance and hand most of them down to
 * its sub-scripts, so they also work before any object exists. An ending instance leaves its
 * buffers in a static store, from which the next copy of that name takes them.
 */
#include "client/engine/effect/script/EffectScript.h"

#include "client/engine/effect/element/EffectObject.h"
#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/script/EffectScriptCache.h"
#include "client/engine/effect/script/EffectScriptHost.h"
#include "client/engine/effect/script/EffectScriptRibbons.h"
#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/device/BaseGraphicsLayer.h"
#include "common/base/Clock.h"
#include "common/base/File.h"
#include "common/base/Random.h"
#include "common/platform/SystemBox.h"

#include <algorithm>

namespace
{
/// The names being read or copied along the present chain of composite scripts: one of them met again is a script
/// that includes itself, and is treated as missing.
std::vector<std::string_view>& ScriptsInProgress()
{
    // The names are the callers', which outlive their entries.
    static std::vector<std::string_view> names;
    return names;
}

bool IsInProgress(const std::string& name)
{
    return std::ranges::find(ScriptsInProgress(), name) != ScriptsInProgress().end();
}

// Keeps a name on the list for the length of a scope, early returns included. The destructor drops
// the last entry whatever its name, so guards must end in the reverse order of their making; a
// copied guard would drop one entry too many.
class CInProgress
{
public:
    // Only a view of the name is stored, so the string must outlive the guard and stay unchanged
    // meanwhile.
    explicit CInProgress(const std::string& name) { ScriptsInProgress().push_back(name); }
    ~CInProgress() { ScriptsInProgress().pop_back(); }
    CInProgress(const CInProgress&) = delete;
};

/// The part of a sub-script's file name that names the class, for the classes that have their own variants.
std::string_view ClassPart(int32_t classId)
{
    switch (classId)
    {
    case 11:
    case 13:
    case 15:
    case 32:
    case 33:
    case 34:
        return "_6";
    case 12:
        return "_11";
    case 14:
    case 16:
        return "_9";
    case 17:
        return "_12";
    case 18:
        return "_13";
    case 19:
        return "_14";
    case 20:
        return "_15";
    case 30:
    case 31:
        return "_33";
    default:
        return "";
    }
}

// Builds the file name tried when a sub-script is missing: "heal.esf" for class 12 and sex 2
// becomes "heal_11_f.esf". A class without its own part adds nothing, and any sex other than 2,
// the unset -1 included, gives "_m".
std::string VariantName(const std::string& name, int32_t classId, int32_t sex)
{
    const size_t dot = name.rfind('.');
    const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
    return stem + std::string(ClassPart(classId)) + (sex == 2 ? "_f" : "_m") + ".esf";
}

bool IsScriptName(const std::string& name)
{
    return name.size() >= 3 && name != "NULL";
}

CMatrix DeviceViewMatrix()
{
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    // Without a device the identity stands in, so parts can still be made.
    return device ? GetTransform(device, D3DTS_VIEW) : MatrixIdentity();
}
} // namespace

CEffectScript::CEffectScript()
{
    SeedRandom(TickCount());
}

CEffectScript::~CEffectScript()
{
    CEffectScriptHost& host = GetEffectScriptHost();
    // Effects on bones and charge sounds are ended only if the parts were made. An "EXT9_" part
    // leaves the bone effects on the creature, and a creature that is no longer live is not
    // touched.
    if (m_partsMade)
    {
        if (!m_keepCreatureEffects && IsEventCreatureLive())
        {
            for (const EsfPart& part : m_file.parts)
            {
                for (const EsfCreatureEffectKey& key : part.creatureEffectKeys)
                    host.RemoveBoneEffect(*m_eventCreature, key.boneName);
            }
        }
        EndChargeSounds();
    }
    // The part objects go first, then the sub-scripts, whose own destructors run here and keep
    // their buffers too.
    m_partObjects.clear();
    m_subScripts.clear();
    if (m_weaponEffectsGiven && IsEventCreatureLive())
    {
        for (const EsfWeaponEffect& weapon : m_file.weaponEffects)
            host.RemoveWeaponEffect(*m_eventCreature, weapon.effectName, weapon.count);
    }
    // Has to come last: it moves m_file away, and the loops above still read the part keys and
    // weapon effects from it.
    KeepBuffers();
}

std::unordered_map<std::string, std::vector<CEffectScript::Buffers>>& CEffectScript::KeptBuffers()
{
    // Never destroyed: scripts may end while the process ends.
    static auto* const kept = new std::unordered_map<std::string, std::vector<Buffers>>();
    return *kept;
}

size_t CEffectScript::GetKeptBufferCount()
{
    size_t count = 0;
    for (const auto& [name, kept] : KeptBuffers())
        count += kept.size();
    return count;
}

void CEffectScript::ForgetKeptBuffers()
{
    KeptBuffers().clear();
}

void CEffectScript::KeepBuffers()
{
    // An instance that never loaded has nothing worth keeping, and without a name nobody could
    // find it again.
    if (!m_loaded || m_name.empty())
        return;
    // The entry is looked up before m_name is moved into the buffers below; afterwards the name
    // could no longer serve as the key.
    std::vector<Buffers>& kept = KeptBuffers()[m_name];
    if (kept.size() >= kKeptBuffers)
        return;
    // Clearing ends the states and gives up the object handles but leaves the vectors their
    // capacity, which is what the move carries over.
    m_partStates.clear();
    m_partObjects.clear();
    kept.push_back({std::move(m_name), std::move(m_file), std::move(m_partStates), std::move(m_partObjects)});
}

void CEffectScript::TakeBuffers(const std::string& name)
{
    // Uses find rather than the index operator, so asking for a name that was never kept adds no
    // empty entry.
    const auto found = KeptBuffers().find(name);
    if (found == KeptBuffers().end() || found->second.empty())
        return;
    // The file and name taken here are left over from the ended instance. CopyFrom assigns over
    // both at once, which reuses their memory; the two part lists arrive empty.
    Buffers& buffers = found->second.back();
    m_name = std::move(buffers.name);
    m_file = std::move(buffers.file);
    m_partStates = std::move(buffers.partStates);
    m_partObjects = std::move(buffers.partObjects);
    found->second.pop_back();
}

bool CEffectScript::Load(const std::string& name, bool visible)
{
    if (!IsScriptName(name))
        return false;
    // With no prototype the instance stays unloaded and nameless, yet the call succeeds.
    if (const CEffectScript* prototype = CEffectScriptCache::GetInstance().Get(name))
        prototype->CopyFrom(*this);
    // Set after the copy, because CopyFrom writes the prototype's own visibility.
    m_visible = visible;
    return true;
}

bool CEffectScript::ReadEsf(const std::string& name, bool visible)
{
    m_name = name;
    m_visible = visible;
    // Cleared first, so that each early return below leaves the instance marked as not loaded.
    m_loaded = false;
    // If A includes B and B includes A, the inner A stops here and stays unloaded, while B and the
    // outer A still load.
    if (IsInProgress(name))
        return false;
    const CInProgress guard(name);

    const std::optional<Bytes> bytes = ReadEsfFile(name);
    std::optional<EsfScript> file = bytes ? ReadEffectScriptFile(*bytes) : std::nullopt;
    if (!file)
        return false;
    m_file = std::move(*file);
    // The result of reading a sub-script is ignored: one that fails stays in the list unloaded, so
    // the list keeps the same indices as the file's sub-script records.
    for (const EsfSubScript& sub : m_file.subScripts)
    {
        m_subScripts.push_back(std::make_unique<CEffectScript>());
        m_subScripts.back()->SetDevice(m_device);
        m_subScripts.back()->ReadEsf(sub.name, true);
    }
    m_loaded = true;
    return true;
}

void CEffectScript::CopyFrom(CEffectScript& destination) const
{
    const CInProgress guard(m_name);
    // Kept buffers are taken only by an instance that has neither loaded nor made parts, as they
    // would replace its live part objects. They must be in place before the assignments below,
    // which then fill memory that is already there.
    if (!destination.m_loaded && !destination.m_partsMade)
        destination.TakeBuffers(m_name);
    destination.m_loaded = m_loaded;
    destination.m_visible = m_visible;
    destination.m_name = m_name;
    destination.m_file = m_file;
    destination.m_subScripts.clear();
    for (size_t index = 0; index < m_file.subScripts.size(); ++index)
    {
        destination.m_subScripts.push_back(std::make_unique<CEffectScript>());
        destination.m_subScripts.back()->SetDevice(destination.m_device);
        // Runs on the destination, so its class and sex choose the variants, not the prototype's.
        // The new sub-script has neither set, so sub-scripts further down are looked up by their
        // plain names only.
        destination.LoadSubScript(index, m_file.subScripts[index].name);
    }
    // Ribbons are made anew rather than copied, since they are bound to the instance they are made
    // for.
    destination.m_ribbons = std::make_unique<CEffectScriptRibbons>(destination);
}

void CEffectScript::LoadSubScript(size_t index, const std::string& name)
{
    CEffectScriptCache& cache = CEffectScriptCache::GetInstance();
    const auto find = [&](const std::string& candidate) {
        // A name already being copied counts as missing, which ends the recursion of a script that
        // includes itself.
        return IsInProgress(candidate) ? nullptr : cache.Get(candidate);
    };
    const CEffectScript* prototype = find(name);
    // The plain name wins over a variant. Either value being set is enough: with only sex 1 known,
    // a missing "heal.esf" is tried as "heal_m.esf".
    if (!prototype && (m_classId != -1 || m_sex != -1))
        prototype = find(VariantName(name, m_classId, m_sex));
    // When nothing is found, the sub-script made by the caller stays in its place unloaded, and
    // the user sees a message box.
    if (prototype)
        prototype->CopyFrom(*m_subScripts[index]);
    else
        ShowSystemBox("에러", "eee");
}

void CEffectScript::LoadParts()
{
    m_viewMatrix = m_facesScreen ? MatrixIdentity() : DeviceViewMatrix();
    m_partsMade = true;
    // The ribbons must exist before the loop, because ApplyPrefixes uses them without a check for
    // an "EXT5_" part.
    if (!m_ribbons)
        m_ribbons = std::make_unique<CEffectScriptRibbons>(*this);
    if (m_file.lightningStyle)
        m_ribbons->EnsureLightning();

    // All states are reset before the loop, as ApplyPrefixes writes the fog flag into them. The
    // list does not grow afterwards, so the references taken to its entries hold.
    m_partStates.assign(m_file.parts.size(), {});
    m_partObjects.reserve(m_partObjects.size() + m_file.parts.size());
    for (size_t index = 0; index < m_file.parts.size(); ++index)
    {
        const EsfPart& part = m_file.parts[index];
        PartState& state = m_partStates[index];
        state.marked = std::ranges::find(m_file.markedNames, part.effectName) != m_file.markedNames.end();

        auto& object = m_partObjects.emplace_back(
            CEffectObjectPool::GetInstance().Take(GetDataPaths().EffectPath, part.effectName, m_visible, state.marked));
        object->SetViewMatrix(m_viewMatrix);
        // Given before ApplyPrefixes, which sets the scale again for an "EXT8_" part; the other
        // way round that result would be lost.
        object->SetScale({part.scale, part.scale, part.scale});
        ApplyPrefixes(index, *object);
        object->SetActive(false);
        object->SetPlayerOwned(m_playerOwned);
        // A higher rate gives a shorter frame interval. The subtraction is done in 64 bits and
        // held at 1 or more, so a rate beyond the span can neither give zero nor wrap to a huge
        // unsigned interval.
        if (m_file.playbackRate != kEsfOwnPlaybackRate)
            object->SetFrameInterval(
                static_cast<uint32_t>(std::max<int64_t>(kEsfPlaybackRateSpan - int64_t{m_file.playbackRate}, 1)));
        if (part.firstFrame != -1)
            object->SetCurrentFrame(static_cast<float>(part.firstFrame));
        if (m_attached)
            object->SetAttached(true);
    }
}

// Looks for the switches anywhere in the part's effect name, not just at its start, and one name
// may carry several. Apart from the scale and the fog, which concern this part alone, a switch
// found on one part holds for the whole script.
void CEffectScript::ApplyPrefixes(size_t index, CEffectObject& object)
{
    EsfPart& part = m_file.parts[index];
    const auto has = [&](std::string_view prefix) { return part.effectName.find(prefix) != std::string::npos; };
    if (has("EXT1_"))
        m_keepProjectile = true;
    if (has("EXT2_"))
        m_faceEveryFrame = true;
    if (has("EXT3_"))
        m_hitOnArrival = true;
    if (has("EXT4_"))
        m_linkRotation = m_faceEveryFrame = true;
    if (has("EXT5_"))
    {
        m_lightningPresent = true;
        m_ribbons->EnsureLightning();
    }
    if (has("EXT7_"))
    {
        // Exchanges the points and models given so far; positions that arrive later are exchanged
        // by the position setters, which check this flag. With no end point yet, only the models
        // change places.
        m_swapEnds = true;
        if (!m_file.endPoints.empty())
            std::swap(m_file.startPoint, m_file.endPoints[0]);
        std::swap(m_ownerModel, m_targetModel);
    }
    if (has("EXT8_") && m_ownerModel)
    {
        if (const std::optional<float> head = GetEffectScriptHost().GetHeadHeight(m_ownerModel))
        {
            // The factor is 1/150: a head height of 150 keeps the scale and 300 doubles it. The
            // result is stored in the part as well, because Render sets the object's scale from
            // there each time. The swap above comes first, so a part with both switches measures
            // the former target.
            part.scale *= 0.006666667f * *head;
            object.SetScale({part.scale, part.scale, part.scale});
        }
    }
    if (has("EXT9_"))
        m_keepCreatureEffects = true;
    if (has("EXT11_"))
        m_passFilter = false;
    if (has("EXT13_"))
        m_sphereCulled = false;
    m_partStates[index].fog = has("EXT14_");
}

const CEffectObject* CEffectScript::GetPartObject(size_t part) const
{
    return part < m_partObjects.size() ? m_partObjects[part].get() : nullptr;
}

// Gives null for -1, for an index out of range, for a finished part and before the parts are made,
// so callers can pass the file's indices straight in and need only one check.
CEffectObject* CEffectScript::Object(int32_t part) const
{
    return part >= 0 && static_cast<size_t>(part) < m_partObjects.size() ? m_partObjects[part].get() : nullptr;
}

int32_t CEffectScript::Projectile() const
{
    return m_file.movingParts.empty() ? -1 : m_file.movingParts[0];
}

// Setters.

void CEffectScript::SetClassAndSex(int32_t sex, int32_t classId)
{
    m_sex = sex;
    m_classId = classId;
}

void CEffectScript::SetDevice(IDirect3DDevice8* device)
{
    m_device = device;
    // Sub-scripts exist only once the script is loaded. CopyFrom hands them the device but none of
    // the other settings, so setters that pass values down must be called after Load to reach
    // them.
    for (auto& sub : m_subScripts)
        sub->SetDevice(device);
}

void CEffectScript::SetPlayerOwned(bool playerOwned)
{
    // The test needs the loaded name, so before Load the prefix has no effect. The combined value
    // is passed on, which makes the sub-scripts of a "MONWORLD_" script player-owned whatever
    // their own names are.
    m_playerOwned = playerOwned || m_name.find("MONWORLD_") != std::string::npos;
    for (auto& sub : m_subScripts)
        sub->SetPlayerOwned(m_playerOwned);
}

void CEffectScript::SetSound2D(bool sound2D)
{
    m_sound2D = sound2D;
    for (auto& sub : m_subScripts)
        sub->SetSound2D(sound2D);
}

void CEffectScript::SetOwner(CY3DGeneralChrModel* ownerModel, CY3DGeneralChrModel* targetModel)
{
    m_ownerModel = ownerModel;
    m_targetModel = targetModel;
    for (auto& sub : m_subScripts)
        sub->SetOwner(ownerModel, targetModel);
}

void CEffectScript::SetDirection(float x, float y, float z)
{
    m_direction = {x, y, z};
    for (auto& sub : m_subScripts)
        sub->SetDirection(x, y, z);
}

void CEffectScript::SetCallerFlag(uint8_t flag)
{
    m_callerFlag = flag;
    for (auto& sub : m_subScripts)
        sub->SetCallerFlag(flag);
}

void CEffectScript::SetRotation(float x, float y, float z, float w)
{
    m_rotation = {x, y, z, w};
    m_rotationSet = true;
    for (auto& sub : m_subScripts)
        sub->SetRotation(x, y, z, w);
}

void CEffectScript::SetBoneRotation(float x, float y, float z, float w)
{
    m_boneRotation = {x, y, z, w};
    for (auto& sub : m_subScripts)
        sub->SetBoneRotation(x, y, z, w);
}

void CEffectScript::SetScale(float scale)
{
    // Replaces the scales read from the file. Render picks the new values up at the next frame,
    // but a later Load copies the file again and overwrites them.
    for (EsfPart& part : m_file.parts)
        part.scale = scale;
    for (auto& sub : m_subScripts)
        sub->SetScale(scale);
}

void CEffectScript::SetFirstPartScale(float scale)
{
    if (!m_file.parts.empty())
        m_file.parts.front().scale = scale;
}

void CEffectScript::StopLooping()
{
    for (auto& object : m_partObjects)
    {
        if (object)
            object->SetLoop(false);
    }
    for (auto& sub : m_subScripts)
        sub->StopLooping();
}

void CEffectScript::SetEventCallback(TAVCreature* creature, int32_t id)
{
    if (!creature)
        return;
    m_eventCreature = creature;
    m_eventCreatureId = id;
    for (auto& sub : m_subScripts)
        sub->SetEventCallback(creature, m_eventCreatureId);
}

void CEffectScript::ForgetCreature(const TAVCreature* creature, const CY3DGeneralChrModel* model)
{
    // Pointers are only compared here, not followed. Null arguments match nothing, so a caller may
    // pass just the creature or just the model.
    if (creature && m_eventCreature == creature)
    {
        m_eventCreature = nullptr;
        m_eventCreatureId = -1;
    }
    if (model && m_ownerModel == model)
        m_ownerModel = nullptr;
    if (model && m_targetModel == model)
        m_targetModel = nullptr;
    for (auto& sub : m_subScripts)
        sub->ForgetCreature(creature, model);
}

CQuaternion CEffectScript::GetRotation() const
{
    if (m_rotationSet)
        return m_rotation;
    // Falls back on the first direct sub-script that was given a rotation; deeper levels are not
    // searched. If there is none, the member's unset value is returned.
    for (const auto& sub : m_subScripts)
    {
        if (sub->m_rotationSet)
            return sub->m_rotation;
    }
    return m_rotation;
}

// Positions.

std::optional<CVector3> CEffectScript::AnchorOffset()
{
    const auto& anchor = m_file.boneAnchor;
    CEffectScriptHost& host = GetEffectScriptHost();
    // The model must still belong to a live creature before its bones are asked for; otherwise the
    // script is placed without an offset.
    if (!anchor || !m_ownerModel || !host.IsModelOfLiveCreature(m_ownerModel))
        return std::nullopt;
    const std::optional<EffectScriptBone> bone = host.FindBone(m_ownerModel, anchor->boneName);
    if (!bone)
        return std::nullopt;
    const float scale = host.GetModelScale(m_ownerModel);
    const CVector3 turned = QuaternionRotateVector(anchor->offset, bone->rotation);
    // The offset is turned with the bone, moved to it, and only then scaled: an offset of (1, 0,
    // 0) on an unturned bone at (0, 10, 0) with a model scale of 2 gives (2, 20, 0).
    return (turned + bone->position) * scale;
}

void CEffectScript::FaceTheScreen()
{
    // The flag is needed besides the matrix, because LoadParts writes m_viewMatrix anew and would
    // otherwise take the device's view.
    m_facesScreen = true;
    m_viewMatrix = MatrixIdentity();
    for (const std::unique_ptr<CEffectScript>& sub : m_subScripts)
        if (sub)
            sub->FaceTheScreen();
}

void CEffectScript::SetStartPosition(float x, float y, float z)
{
    const CVector3 point{x, y, z};
    const std::optional<CVector3> offset = AnchorOffset();
    if (offset)
    {
        const float modelScale = GetEffectScriptHost().GetModelScale(m_ownerModel);
        for (const int32_t part : m_file.startParts)
        {
            if (CEffectObject* object = Object(part))
            {
                const float scale = modelScale * m_file.parts[part].scale;
                object->SetScale({scale, scale, scale});
            }
        }
    }
    const CVector3 shifted = point + offset.value_or(CVector3{});
    if (m_swapEnds)
    {
        // With swapped ends the hit parts go to the shifted point, while the recorded end is the
        // caller's own point. Sub-scripts get it as their end.
        m_file.endPoints.assign(1, shifted);
        PlaceHitParts(shifted);
        m_file.endPoints[0] = point;
        for (auto& sub : m_subScripts)
            sub->SetEndPosition(x, y, z);
        return;
    }
    PlaceStart(shifted);
    // PlaceStart has just recorded the shifted point, so this must follow it. For a point of (100,
    // 0, 0) and an anchor offset of (0, 20, 0) the parts stand around (100, 20, 0), while the
    // start point reads (100, 0, 0).
    m_file.startPoint = point;
    // Sub-scripts get the unshifted point, as each adds the offset of its own anchor.
    for (auto& sub : m_subScripts)
        sub->SetStartPosition(x, y, z);
}

void CEffectScript::PlaceStart(const CVector3& point)
{
    // Marks the start as known even when no part object exists yet to be moved.
    m_file.startSet = true;
    for (const int32_t part : m_file.startParts)
    {
        if (CEffectObject* object = Object(part))
            object->SetPosition(point + m_file.parts[part].startOffset);
    }
    m_file.startPoint = point;
}

void CEffectScript::PlaceHitParts(const CVector3& point)
{
    for (const int32_t part : m_file.hitParts)
    {
        // A -1 ends the list, and entries after it are ignored. Hit parts share one offset, unlike
        // start parts, which each have their own.
        if (part == -1)
            break;
        if (CEffectObject* object = Object(part))
            object->SetPosition(point + m_file.hitOffset);
    }
}

void CEffectScript::PlaceEnd(const CVector3& point)
{
    m_file.endPoints.assign(1, point);
    PlaceHitParts(point);
}

void CEffectScript::SetEndPosition(float x, float y, float z)
{
    const CVector3 point{x, y, z};
    // With swapped ends this point becomes the start, and no anchor offset is added to it.
    if (m_swapEnds)
    {
        PlaceStart(point);
        for (auto& sub : m_subScripts)
            sub->SetStartPosition(x, y, z);
        return;
    }
    PlaceEnd(point);
    for (auto& sub : m_subScripts)
        sub->SetEndPosition(x, y, z);
}

void CEffectScript::SetEndPositions(const CVector3* points, int32_t count)
{
    // An empty list leaves the earlier end points as they are.
    if (!points || count <= 0)
        return;
    if (m_swapEnds)
        return SetEndPosition(points[0].x, points[0].y, points[0].z);
    // Every point is kept, but the hit parts are placed at the first one alone. A script with
    // swapped ends has a single start, so above it uses just the first point.
    m_file.endPoints.assign(points, points + count);
    PlaceHitParts(points[0]);
    for (auto& sub : m_subScripts)
        sub->SetEndPositions(points, count);
}

// Drawing.

void CEffectScript::Render()
{
    // A script with sub-scripts draws only those, never parts or ribbons of its own. Its
    // visibility overwrites theirs on each call, so hiding the outer script hides every level
    // below.
    if (!m_subScripts.empty())
    {
        for (auto& sub : m_subScripts)
        {
            sub->SetVisible(m_visible);
            sub->Render();
        }
        return;
    }
    IDirect3DDevice8* device = BaseGraphicsLayer::GetDevice();
    if (!m_visible || !device)
        return;

    device->SetVertexShader(LitVertex::kFvf);
    device->SetTexture(0, nullptr);
    device->SetTexture(1, nullptr);
    // Parts blend over the scene by their alpha and do not write depth, so overlapping parts
    // cannot cut holes into one another; with culling off they show from both sides.
    SetRenderStates(device, {{D3DRS_LIGHTING, FALSE},
                             {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                             {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
                             {D3DRS_ALPHABLENDENABLE, TRUE},
                             {D3DRS_ALPHAFUNC, D3DCMP_ALWAYS},
                             {D3DRS_ALPHAREF, 0},
                             {D3DRS_CULLMODE, D3DCULL_NONE},
                             {D3DRS_ZWRITEENABLE, FALSE}});
    SetColorOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    SetAlphaOp(device, 0, D3DTOP_MODULATE, D3DTA_DIFFUSE, D3DTA_TEXTURE);
    SetStageStates(device, {{0, D3DTSS_MINFILTER, D3DTEXF_LINEAR},
                            {0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR},
                            {0, D3DTSS_ADDRESSU, D3DTADDRESS_WRAP},
                            {0, D3DTSS_ADDRESSV, D3DTADDRESS_WRAP}});
    DisableStage(device, 1);

    for (size_t index = 0; index < m_partObjects.size(); ++index)
    {
        CEffectObject* object = m_partObjects[index].get();
        if (!object || !object->IsActive())
            continue;
        // Set for each part, as the state would otherwise carry over from the part before; only
        // "EXT14_" parts are fogged.
        device->SetRenderState(D3DRS_FOGENABLE, m_partStates[index].fog ? TRUE : FALSE);
        const float scale = m_file.parts[index].scale;
        object->SetScale({scale, scale, scale});
        object->Render();
    }
    if (m_ribbons)
        m_ribbons->Render(m_visible);

    // Puts back the world matrix, culling, depth writes, blending and fog for whatever is drawn
    // next. Lighting, the blend factors and the texture stages are not restored here. The early
    // returns above come before any state is changed, so they need no such step.
    SetTransform(device, D3DTS_WORLD, MatrixIdentity());
    SetRenderStates(device, {{D3DRS_CULLMODE, D3DCULL_CCW},
                             {D3DRS_ZWRITEENABLE, TRUE},
                             {D3DRS_ALPHABLENDENABLE, FALSE},
                             {D3DRS_FOGENABLE, TRUE}});
}
