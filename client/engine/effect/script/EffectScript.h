#pragma once

#include "client/engine/effect/element/EffectObjectPool.h"
#include "client/engine/effect/format/EffectScriptFile.h"
#include "common/base/math/Matrix.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CEffectScriptRibbons;
class CY3DGeneralChrModel;
class TAVCreature;
struct IDirect3DDevice8;

/// Effect scripts count time in ticks of this many milliseconds of the system's clock: delays, flight speeds and
/// update intervals alike.
constexpr uint32_t kEffectTickMs = 40;

/// What a step of an effect script tells its owner.
enum EffectStepResult : int32_t
{
    kEffectFinished = 0, ///< The owner deletes the script.
    kEffectRunning = 1,
    kEffectEvent = 2, ///< Running, and an event frame was reached: the moment to apply a hit.
};

/// One playing instance of an ".esf" effect script: a cast glow, a projectile that flies to its target and bursts, a
/// hit flash with a quake, or a composite of such scripts started one after another.
///
/// Make one, set the class and sex, `Load` it by name, give it its positions, owner and direction, and hand it to an
/// effect manager, which steps and renders it until a step gives `kEffectFinished`. The file is read once per name
/// into `CEffectScriptCache`; an instance is a copy of that prototype. Models and creatures are borrowed and reached
/// only through the `CEffectScriptHost`. Main thread only.
class CEffectScript
{
public:
    /// The phases of a part script, in the order it goes through them.
    enum class Phase : int32_t
    {
        Make = -1,
        Delay = 0,
        Start = 1,
        Launch = 2,
        Flight = 3,
        RunOut = 5,
    };

    CEffectScript();
    /// Frees what ended instances kept for the next of their name: the effect manager does when it is released, as
    /// what they kept belongs to the client that played them.
    static void ForgetKeptBuffers();
    /// The ended instances whose buffers are kept, of every name.
    static size_t GetKeptBufferCount();
    CEffectScript(const CEffectScript&) = delete;
    CEffectScript& operator=(const CEffectScript&) = delete;
    ~CEffectScript();

    /// False for a name shorter than 3 characters or "NULL". True otherwise, even when no file could be read: such an
    /// instance finishes at its first step.
    bool Load(const std::string& name, bool visible = true);
    /// Reads the file from the script folder into this instance; false when it cannot be opened or is damaged.
    bool ReadEsf(const std::string& name, bool visible);
    /// Makes `destination` a fresh copy of this prototype: its records, keys and extensions, and new sub-scripts.
    void CopyFrom(CEffectScript& destination) const;

    /// `allowTransition` lets the start parts tint the screen.
    EffectStepResult Step(bool allowTransition);
    void Render();

    // The setters apply to the sub-scripts too, unless stated otherwise.
    /// Not passed on. Set them before `Load`: they choose the variants of missing sub-scripts.
    void SetClassAndSex(int32_t sex, int32_t classId);
    void SetDevice(IDirect3DDevice8* device);
    /// A "MONWORLD_" script stays player-owned.
    void SetPlayerOwned(bool playerOwned);
    /// Not passed on; the step passes it down.
    void SetVisible(bool visible) { m_visible = visible; }
    void SetSound2D(bool sound2D);
    void SetOwner(CY3DGeneralChrModel* ownerModel, CY3DGeneralChrModel* targetModel);
    /// Callers pass the negated facing.
    void SetDirection(float x, float y, float z);
    void SetCallerFlag(uint8_t flag);
    void SetRotation(float x, float y, float z, float w);
    void SetBoneRotation(float x, float y, float z, float w);
    void SetScale(float scale);
    /// The scale of the first part alone; not passed on.
    void SetFirstPartScale(float scale);
    /// Pitch, yaw and roll in degrees, used by attached scripts. Not passed on.
    void SetAngles(float pitch, float yaw, float roll) { m_angles = {pitch, yaw, roll}; }
    void StopLooping();
    /// The creature whose keys the script fires; null is ignored.
    void SetEventCallback(TAVCreature* creature, int32_t id);
    TAVCreature* GetEventCreature() const { return m_eventCreature; }
    CY3DGeneralChrModel* GetOwnerModel() const { return m_ownerModel; }
    CY3DGeneralChrModel* GetTargetModel() const { return m_targetModel; }
    /// Drops every reference to a creature that is going and to its model, here and in the sub-scripts, so that the
    /// script plays on without it and never follows the model's next wearer.
    void ForgetCreature(const TAVCreature* creature, const CY3DGeneralChrModel* model);
    void SetStartPosition(float x, float y, float z);
    void SetEndPosition(float x, float y, float z);
    void SetEndPositions(const CVector3* points, int32_t count);
    /// Receives the projectile's rotation on impact, with an "EXT4_" part.
    void SetLinkedScript(CEffectScript* script) { m_linkedScript = script; }
    CQuaternion GetRotation() const;

    // For the effect managers.
    const std::string& GetName() const { return m_name; }
    bool IsLoaded() const { return m_loaded; }
    bool IsVisible() const { return m_visible; }
    bool IsPlayerOwned() const { return m_playerOwned; }
    void SetAttached(bool attached) { m_attached = attached; }
    bool IsAttached() const { return m_attached; }
    bool IsScreenEffect() const { return m_file.screenEffect; }
    void SetScreenEffect(bool screenEffect) { m_file.screenEffect = screenEffect; }
    CVector2 GetScreenPoint() const { return m_file.screenPoint; }
    void SetScreenPoint(const CVector2& point) { m_file.screenPoint = point; }
    /// Its camera-facing parts face the screen's own space from now on, here and in the sub-scripts, rather than the
    /// world's camera: for an effect drawn on the screen.
    void FaceTheScreen();
    bool IsCapped() const { return m_capped; }
    void SetCapped(bool capped) { m_capped = capped; }
    bool IsCapExempt() const { return m_capExempt; }
    void SetCapExempt(bool exempt) { m_capExempt = exempt; }
    bool IsPassFilter() const { return m_passFilter; }
    bool IsSphereCulled() const { return m_sphereCulled; }
    bool IsStartSet() const { return m_file.startSet; }
    const CVector3& GetStartPoint() const { return m_file.startPoint; }
    bool HasTimeWindow() const { return m_file.timeWindow.has_value(); }
    bool IsInWindow() const { return m_inWindow; }
    bool IsSound2D() const { return m_sound2D; }
    uint8_t GetCallerFlag() const { return m_callerFlag; }
    bool GetEventReported() const { return m_eventReported; }
    void SetEventReported(bool reported) { m_eventReported = reported; }
    int32_t GetSubScriptCount() const { return static_cast<int32_t>(m_subScripts.size()); }
    CEffectScript* GetSubScript(int32_t index) const { return m_subScripts.at(index).get(); }
    Phase GetPhase() const { return m_phase; }
    /// The projectile's position.
    const CVector3& GetCurrentPoint() const { return m_file.currentPoint; }
    /// Null before the first step, and for parts that have finished.
    const CEffectObject* GetPartObject(size_t part) const;

private:
    friend class CEffectScriptRibbons;

    /// Run-time state of one part.
    struct PartState
    {
        bool loopApplied = false;
        bool fog = false;
        bool marked = false;
        bool facingDone = false;
        size_t nextEvent = 0;
        size_t nextPush = 0;
        size_t nextCreatureEffect = 0;
        CVector3 facingAngles; ///< Pitch, yaw, roll.
        uint32_t lastUpdate = 0;
        bool moving = false;
    };

    /// The 40 ms ticks of the delay phase and of composite scripts.
    struct TickTimer
    {
        uint32_t start = 0;
        bool running = false;
        int32_t ticks = 0;
    };

    /// What an instance allocates to play, kept when it ends for the next instance of the same name, so that a script
    /// started again and again takes its memory once: the copy of the file and the lists of parts keep their
    /// capacity.
    struct Buffers
    {
        std::string name;
        EsfScript file;
        std::vector<PartState> partStates;
        std::vector<CEffectObjectPool::Handle> partObjects;
    };
    /// Instances of one name whose buffers are kept at once, at most.
    static constexpr size_t kKeptBuffers = 64;
    static std::unordered_map<std::string, std::vector<Buffers>>& KeptBuffers();
    void KeepBuffers();
    /// Takes kept buffers of that name, if there are any, for a copy of the prototype to fill.
    void TakeBuffers(const std::string& name);

    void LoadSubScript(size_t index, const std::string& name);
    void LoadParts();
    void ApplyPrefixes(size_t part, CEffectObject& object);

    EffectStepResult StepComposite();
    EffectStepResult StepParts(bool allowTransition);
    void RunTicks(TickTimer& timer);
    void ResetTicks(TickTimer& timer);
    void ShowStartParts(bool allowTransition);
    void Launch();
    void ShowHitParts();
    /// False when the projectile's object was deleted.
    bool StepPart(size_t part, bool& eventFlag, bool& keepFlag, EffectStepResult& abort);
    /// False when the object was deleted.
    bool Fly(size_t part, bool& keepFlag, EffectStepResult& abort);

    void FireCameraKeys(size_t part);
    void FireSoundKeys(size_t part);
    void FireCreatureKeys(size_t part);
    void GiveWeaponEffects();
    void EndChargeSounds();
    bool IsEventCreatureLive() const;
    const CVector3* SoundPlace(int32_t place) const;

    void PlaceStart(const CVector3& point);
    void PlaceEnd(const CVector3& point);
    void PlaceHitParts(const CVector3& point);
    /// The bone anchor's offset from the start point, when the owner's live creature has the bone.
    std::optional<CVector3> AnchorOffset();
    std::optional<std::pair<CVector3, CQuaternion>> AnchoredPose();
    CVector3 TargetPoint() const;
    CVector3 Facing() const;
    CEffectObject* Object(int32_t part) const;
    int32_t Projectile() const;

    // Identity and loading.
    std::string m_name;
    bool m_loaded = false;
    bool m_visible = true;
    bool m_playerOwned = true;
    bool m_attached = false;
    bool m_capped = false;
    bool m_capExempt = false;
    int32_t m_classId = -1;
    int32_t m_sex = -1;
    IDirect3DDevice8* m_device = nullptr;
    CMatrix m_viewMatrix;
    bool m_facesScreen = false;
    uint8_t m_callerFlag = 0;

    /// As read; the keys' fired flags change as the script plays.
    EsfScript m_file;

    // Composite scripts.
    std::vector<std::unique_ptr<CEffectScript>> m_subScripts;
    size_t m_subStarted = 0;
    bool m_subInitialised = false;

    // Parts.
    std::vector<PartState> m_partStates;
    std::vector<CEffectObjectPool::Handle> m_partObjects;
    bool m_partsMade = false;

    // Flight.
    float m_speed = 0;
    bool m_launchOffsetTurned = false;
    CY3DGeneralChrModel* m_ownerModel = nullptr;
    CY3DGeneralChrModel* m_targetModel = nullptr;
    float m_targetChestHeight = -1;
    CVector3 m_direction;
    CQuaternion m_rotation;
    bool m_rotationSet = false;
    CQuaternion m_boneRotation;
    bool m_rotationCombined = false;
    CVector3 m_angles;
    uint32_t m_flightStart = 0;
    uint32_t m_flightTick = 0;
    CVector3 m_newPoint;
    CEffectScript* m_linkedScript = nullptr;
    CVector3 m_anchorPosition;

    // Timing.
    Phase m_phase = Phase::Make;
    TickTimer m_timer;
    bool m_transitionDone = false;
    int32_t m_finishedCount = 0;
    bool m_eventReported = false;

    // Events.
    TAVCreature* m_eventCreature = nullptr;
    int32_t m_eventCreatureId = -1;
    bool m_sound2D = false;
    bool m_weaponEffectsGiven = false;

    // Prefix flags of the parts' names.
    bool m_keepProjectile = false;
    bool m_faceEveryFrame = false;
    bool m_hitOnArrival = false;
    bool m_linkRotation = false;
    bool m_lightningPresent = false;
    bool m_swapEnds = false;
    bool m_keepCreatureEffects = false;
    bool m_passFilter = true;
    bool m_sphereCulled = true;
    bool m_projectileArrived = false;
    bool m_hitArrived = false;

    bool m_inWindow = true;

    /// Trails, beam, swarm and lightning; made with the part objects.
    std::unique_ptr<CEffectScriptRibbons> m_ribbons;
};
