/*
 * Moves and draws a small swarm of flying creatures around a fixed place on the map. The
 * constructor picks a species by file name, shares its mesh and scatters the members; Update turns
 * elapsed time into fixed steps, and each step moves, steers and orients the members in order.
 * Steering alternates between flocking and avoiding. One mesh serves the whole swarm, so Render
 * sets its matrix and time anew for each member.
 */
#include "client/engine/effect/map/MapEffectFile.h"

#include "client/engine/graphics/DataPaths.h"
#include "common/base/File.h"
#include "common/base/math/Scalar.h"
#include "common/base/Random.h"

namespace
{
/// Where the description's words are.
enum FloatWord
{
    kHalfExtentX = 0,
    kVelocityFactor = 1,
    kHalfExtentY = 2,
    kHalfExtentZ = 3,
    kPhaseStep = 4,
    kMinimumHeight = 5,
};

enum IntWord
{
    kCount = 0,
    kFlat = 1,
    kStartsAvoiding = 2,
};

constexpr int kMaxMembers = 1000;
constexpr uint32_t kStepsPerMode = 35;
// In world units, the distance that members try to keep; steering and the choice of close
// neighbours both use it.
constexpr float kCloseDistance = 10;
constexpr float kKeepDistancePull = 0.01f;
constexpr float kMaxSteering = 0.05f;
constexpr float kClimbDamping = 0.4f;
constexpr float kMaxSpeed = 0.5f;
constexpr float kTurnBack = ToRadians(2);
constexpr float kGravity = 9.80665f;
/// Just short of a quarter turn.
constexpr float kBankBase = 1.570795f;

struct Species
{
    std::string_view file;
    float drawnAbove;
    std::weak_ptr<CGemObject> mesh;

    std::shared_ptr<CGemObject> ShareMesh()
    {
        // The table holds the mesh weakly and the swarms own it. Swarms of one species alive
        // together share one mesh; when the last goes, the mesh is freed, and the next swarm loads
        // it again.
        std::shared_ptr<CGemObject> shared = mesh.lock();
        if (!shared)
        {
            mesh = shared = std::make_shared<CGemObject>();
            // One and zero blend factors replace what is behind, so the creatures are drawn
            // opaque.
            shared->Settings() = {
                .sourceBlend = D3DBLEND_ONE, .destinationBlend = D3DBLEND_ZERO, .clearHiddenMeshes = false};
            shared->Load(JoinPath(GetDataPaths().EffectPath, file));
            shared->EnableAllMeshes(true);
        }
        return shared;
    }
};

Species g_species[] = {{"Boid_Gull_T1.GEM", 1500}, {"Boid_Butterfly_T1.GEM", 0}, {"Boid_Fly_T1.GEM", 0}};

CVector3 Limit(const CVector3& vector, float length)
{
    return vector.Length() > length ? vector.GetNormalized() * length : vector;
}
} // namespace

CMapEffectFile::CMapEffectFile(const CMapEffectObjectDesc& description)
    : m_base(description.position), m_halfExtent{description.a[kHalfExtentX], description.a[kHalfExtentY],
                                                 description.a[kHalfExtentZ]},
      m_velocityFactor(description.a[kVelocityFactor]), m_phaseStep(description.a[kPhaseStep]),
      m_flat(description.b[kFlat] > 0), m_flocking(description.b[kStartsAvoiding] == 0)
{
    SeedRandom(static_cast<uint32_t>(UnixTime()));
    const std::string_view name = FileNameOf(description.fileName);
    // Part of a species' file name is enough to match, but the extra drawing height below needs
    // the exact name: "Boid_Gull" finds the gulls and draws them 0 above their position, not 1500.
    const auto species = std::ranges::find_if(
        g_species, [&](const Species& kind) { return kind.file.find(name) != std::string_view::npos; });
    // An unknown name leaves no mesh and no members. The loops in Step and Render then have
    // nothing to visit, which is what keeps them from using the missing mesh.
    if (species == std::end(g_species))
        return;

    // Comes before the members are made, since MakeMember reads the mesh's length. A count of zero
    // or less makes none, and one above 1000 is cut to 1000.
    m_mesh = species->ShareMesh();
    m_drawnAbove = name == species->file ? species->drawnAbove : 0;
    for (int left = std::min(description.b[kCount], kMaxMembers); left > 0; --left)
        m_members.push_back(MakeMember(description.a[kMinimumHeight]));
}

CMapEffectFile::CBoid CMapEffectFile::MakeMember(float minimumHeight) const
{
    constexpr int kStartPhases = 6;

    CBoid member{.position = m_base};
    for (int axis = 0; axis < 3; ++axis)
        member.position[axis] += static_cast<float>(RandomBelow(TruncateToInt(m_halfExtent[axis])));
    member.position.y = std::max(member.position.y, m_base.y + minimumHeight);
    for (int axis = 0; axis < 3; ++axis)
    {
        const float speed = RandomUnit();
        member.velocity[axis] = RandomBelow(2) == 1 ? -speed : speed;
    }

    // Start phases are spread over fifths of the animation, so that the members do not beat in
    // unison: with a length of 2, a draw of 3 gives 2 * 3 / 5 = 1.2. A time scale of zero would
    // divide by zero, so the length is then 0.
    const auto timeScale = static_cast<float>(m_mesh->GetTimeScale());
    const float length = timeScale != 0 ? static_cast<float>(m_mesh->GetEndTime()) / timeScale : 0;
    member.phase = length * static_cast<float>(RandomBelow(kStartPhases)) / (kStartPhases - 1);
    return member;
}

void CMapEffectFile::Update()
{
    // The clock is made at the first update, so time between construction and that update brings
    // no steps.
    if (!m_clock)
        m_clock.emplace();
    for (uint32_t left = m_clock->TakeSteps(); left > 0; --left)
        Step();
}

void CMapEffectFile::Step()
{
    // The mode flips whenever the step count is a multiple of 35.
    if (m_stepCount++ % kStepsPerMode == 0)
        m_flocking = !m_flocking;

    // Each member inherits the steering of those before it.
    CVector3 steering;
    for (CBoid& member : m_members)
    {
        AdvancePhase(member);
        const CVector3 previousVelocity = member.velocity;
        // The move uses the velocity of the step before; steering worked out now shows in the next
        // step's move.
        member.position += member.velocity;
        Steer(member, steering);

        member.velocity += steering;
        member.velocity.y *= kClimbDamping;
        member.velocity = Limit(member.velocity, kMaxSpeed) * m_velocityFactor;
        // Only x and z are tested, and the member is not held at the border. Its flight is turned
        // by 2 degrees in each step spent outside, which alone takes 45 steps for a quarter turn.
        if (std::abs(member.position.x - m_base.x) > m_halfExtent.x ||
            std::abs(member.position.z - m_base.z) > m_halfExtent.z)
            member.velocity = Vec3TransformNormal(member.velocity, MatrixRotationY(kTurnBack));
        if (member.velocity != previousVelocity)
            Orient(member, previousVelocity);
    }
}

void CMapEffectFile::AdvancePhase(CBoid& member) const
{
    const auto timeScale = static_cast<float>(m_mesh->GetTimeScale());
    const auto end = static_cast<float>(m_mesh->GetEndTime());
    member.phase += m_phaseStep;
    // Phase times time scale is the mesh's own time. With a scale of 100 and an end of 250, a
    // phase of 2.6 gives 260, wraps to 10 and becomes 0.1. An end of zero gives phase 0, as fmod
    // by zero is not a number.
    if (member.phase * timeScale >= end)
        member.phase =
            end != 0 && timeScale != 0 ? std::max(std::fmod(member.phase * timeScale, end) / timeScale, 0.0f) : 0;
}

CMapEffectFile::Neighbours CMapEffectFile::FindNeighbours(const CBoid& member) const
{
    Neighbours found;
    float nearestSquared = INFINITY;
    CVector3 closeOffsets;
    // Starts at one for the member itself, whose offset is zero. Close neighbours at offsets 3 and
    // 6 along x thus give a centre 9 / 3 = 3 away, and with none there is no division by zero.
    float closeCount = 1;
    // Each member looks at all the others, so a step's cost grows with the square of the swarm:
    // 1000 members make 999,000 comparisons.
    for (const CBoid& other : m_members)
    {
        if (&other == &member)
            continue;
        const CVector3 offset = other.position - member.position;
        const float squared = offset.LengthSquared();
        if (squared < nearestSquared)
        {
            nearestSquared = squared;
            found.nearest = &other;
        }
        if (squared < kCloseDistance * kCloseDistance)
        {
            closeOffsets += offset;
            ++closeCount;
        }
    }
    found.distance = std::sqrt(nearestSquared);
    found.center = member.position + closeOffsets / closeCount;
    return found;
}

void CMapEffectFile::Steer(CBoid& member, CVector3& steering) const
{
    const auto [nearest, distance, center] = FindNeighbours(member);
    // A lone member has no neighbour and flies on without new steering.
    if (!nearest)
        return;

    const CVector3 toNearest = (nearest->position - member.position).GetNormalized();
    // Flocking changes the steering that is passed on to later members; avoiding changes this
    // member's velocity alone.
    if (m_flocking)
    {
        if (distance != kCloseDistance)
            steering += toNearest * (distance < kCloseDistance ? -kKeepDistancePull : kKeepDistancePull);
        steering += (nearest->velocity.GetNormalized() + (center - member.position).GetNormalized()) * kMaxSteering;
        steering = Limit(steering, kMaxSteering);
    }
    else if (distance < kCloseDistance)
    {
        member.velocity += (member.velocity.GetNormalized() - toNearest) * kMaxSteering;
    }
}

void CMapEffectFile::Orient(CBoid& member, const CVector3& previousVelocity)
{
    const CVector3& velocity = member.velocity;
    member.pitch = -std::atan2(velocity.y, std::hypot(velocity.x, velocity.z));
    member.yaw = std::atan2(velocity.x, velocity.z);

    const CVector3 change = velocity - previousVelocity;
    // The double cross product gives the direction of the change that is square to the flight, and
    // the dot product its size. A sideways change of 0.05 against gravity banks the member by
    // about 0.005 radians.
    const float sideways = Vec3Dot(Vec3Cross(Vec3Cross(velocity, change), velocity).GetNormalized(), change);
    // Straight flight is set to 0 outright, as the base is not an exact quarter turn and would
    // leave a tiny tilt.
    member.bank = sideways != 0 ? kBankBase - std::atan2(kGravity, sideways) : 0;
}

void CMapEffectFile::Render()
{
    for (const CBoid& member : m_members)
    {
        GemSettings& settings = m_mesh->Settings();
        // The extra height is added for drawing only, so steering and the borders work with the
        // unraised position.
        settings.outerMatrix =
            MatrixFromQuaternion(QuaternionRotationYawPitchRoll(member.yaw, member.pitch, member.bank),
                                 member.position + kAxisY * m_drawnAbove);
        settings.flat = m_flat;
        m_mesh->SetTime(member.phase);
        m_mesh->Render();
    }
}
