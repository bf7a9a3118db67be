#include "client/engine/effect/element/EffParticleElement.h"

#include "client/engine/graphics/device/StateScope.h"
#include "common/base/Random.h"

namespace
{
/// As many as 16-bit indices reach.
constexpr int kMaxParticles = 16384;
constexpr int kStartAges = 128;
/// Faster than this, the atlas is gone through more than once in a life, so its last cell fades into its first.
constexpr float kWrappingFrameRate = 0.16f;

size_t CapacityFor(const FloatTrack& emission)
{
    int capacity = 0;
    for (const FloatTrack::Key& key : emission.Keys())
        capacity = TruncateToInt(static_cast<float>(capacity) + key.value);
    return std::clamp(capacity, 0, kMaxParticles);
}

/// Two triangles over each quad of four vertices, for as many quads as any element can hold, made once for all: an
/// element takes the start of the list.
std::span<const uint16_t> QuadIndices(size_t quads)
{
    static const std::vector<uint16_t> indices = [] {
        std::vector<uint16_t> list;
        list.reserve(6 * static_cast<size_t>(kMaxParticles));
        for (size_t first = 0; first < 4 * static_cast<size_t>(kMaxParticles); first += 4)
        {
            for (const size_t corner : {0, 1, 2, 1, 3, 2})
                list.push_back(static_cast<uint16_t>(first + corner));
        }
        return list;
    }();
    return std::span(indices).first(6 * quads);
}

float Vary(float value, float variance)
{
    return (1 - (1 - 2 * RandomUnit()) * variance) * value;
}
} // namespace

CEffParticleElement::CEffParticleElement(const EffectContext& owner, const ParticleBody& body)
    : CEffElement(owner), m_body(body), m_particles(owner.visible ? CapacityFor(m_body.emission) : 0),
      m_vertices(4 * m_particles.size()), m_nextCellVertices(m_body.frameRate != 0 ? m_vertices.size() : 0),
      m_indices(QuadIndices(m_particles.size()))
{
}

void CEffParticleElement::Restart()
{
    m_emitter = {};
    std::ranges::fill(m_particles, Particle{});
    std::ranges::fill(m_vertices, LitVertex{});
    std::ranges::fill(m_nextCellVertices, LitVertex{});
    m_drawnCount = 0;
}

bool CEffParticleElement::Update(float)
{
    if (!InterpolateEmitter(m_owner.currentFrame))
        return false;
    if (const float* amount = m_body.emission.FindKey(TruncateToInt(m_owner.currentFrame)); amount && !m_owner.arrived)
        Burst(*amount);

    const CameraAxes camera = m_owner.Camera();
    m_drawnCount = 0;
    return std::ranges::all_of(m_particles,
                               [&](Particle& particle) { return particle.lifeLeft < 0 || Move(particle, camera); });
}

bool CEffParticleElement::InterpolateEmitter(float frame)
{
    Emitter& now = m_emitter;
    if (!m_body.offset.Interpolate(frame, now.offset) || !m_body.acceleration.Interpolate(frame, now.acceleration) ||
        !m_body.opacity.Interpolate(frame, now.opacity) || !m_body.rotation.Interpolate(frame, now.rotation) ||
        !m_body.emissionRotation.Interpolate(frame, now.emissionRotation) ||
        !m_body.speed.Interpolate(frame, now.speed) || !m_body.spread.Interpolate(frame, now.spread))
        return false;

    now.offset *= m_owner.scale.x;
    now.shapeScale = m_owner.attached ? m_owner.scale.x : 1;
    now.speed *= now.shapeScale;
    now.acceleration *= now.shapeScale;
    now.spread *= now.shapeScale;
    return true;
}

void CEffParticleElement::Burst(float amount)
{
    const int count = TruncateToInt(amount);
    auto slot = m_particles.begin();
    for (int index = 0; index < count; ++index)
    {
        slot = std::find_if(slot, m_particles.end(), [](const Particle& particle) { return particle.lifeLeft <= 0; });
        if (slot == m_particles.end())
            return;
        *slot++ = MakeParticle(static_cast<float>(index) * kTwoPi / amount);
    }
}

CEffParticleElement::Particle CEffParticleElement::MakeParticle(float azimuth) const
{
    const float speed = Vary(m_emitter.speed, m_body.variance);
    const float tilt = RandomUnit() * m_emitter.spread;
    CVector3 velocity =
        speed * CVector3{std::sin(tilt) * std::cos(azimuth), std::cos(tilt), std::sin(tilt) * std::sin(azimuth)};
    for (const CQuaternion& turn : {m_emitter.emissionRotation, m_emitter.rotation, m_owner.Rotation()})
        velocity = QuaternionRotateVector(velocity, turn);

    const float life = Vary(m_body.life, m_body.lifeVariance);
    const float spin = Vary(m_body.spin, m_body.variance);
    return {StartPosition(), velocity, life, life, spin, RandomBelow(kStartAges)};
}

CVector3 CEffParticleElement::StartPosition() const
{
    CVector3 point;
    if (m_body.shape == EmitterShape::Box)
    {
        point = Vec3Scale({RandomUnit() - 0.5f, RandomUnit() - 0.5f, RandomUnit() - 0.5f}, m_body.boxSize);
    }
    else if (m_body.shape == EmitterShape::Ring)
    {
        const float radius = m_body.ringInnerRadius + (1 - RandomUnit()) * m_body.ringWidth;
        const float angle = RandomUnit() * kTwoPi;
        point = {radius * std::cos(angle), 0, radius * std::sin(angle)};
    }
    point = QuaternionRotateVector(point * m_emitter.shapeScale, m_emitter.rotation) + m_emitter.offset;
    return QuaternionRotateVector(point, m_owner.Rotation()) + m_owner.position;
}

bool CEffParticleElement::Move(Particle& particle, const CameraAxes& camera)
{
    if (m_owner.frameStep > particle.lifeLeft)
        particle.lifeLeft = 0;
    particle.velocity += m_emitter.acceleration;
    particle.position += particle.velocity;

    const float percent = particle.life > 0 ? (1 - particle.lifeLeft / particle.life) * 100 : 100;
    float width = 0;
    float height = 0;
    uint32_t color = 0;
    if (!m_body.width.Interpolate(percent, width) || !m_body.height.Interpolate(percent, height) ||
        !m_body.color.Interpolate(percent, color))
        return false;

    // Reduced as degrees and used as radians; the effects were tuned that way.
    // A particle that does not spin keeps the angle of zero, whose cosine is one and whose sine is the angle itself.
    const bool spins = particle.spin != 0;
    const float angle = spins ? std::fmod(particle.spin * static_cast<float>(particle.age), 360.0f)
                              : particle.spin * static_cast<float>(particle.age);
    const float cosine = (spins ? std::cos(angle) : 1.0f) * m_owner.scale.x / 2;
    const float sine = (spins ? std::sin(angle) : angle) * m_owner.scale.x / 2;
    const CVector3 right = camera.Lay(cosine, sine) * width;
    const CVector3 up = camera.Lay(-sine, cosine) * height;
    const CVector3& center = particle.position;
    WriteParticle({center - right + up, center + right + up, center - right - up, center + right - up},
                  ScaleAlpha(color, m_emitter.opacity), percent);

    particle.lifeLeft -= m_owner.frameStep;
    ++particle.age;
    return true;
}

/// A particle that cannot be seen leaves its slot to the next.
void CEffParticleElement::WriteParticle(const std::array<CVector3, 4>& corners, uint32_t color, float percent)
{
    constexpr int kLastCell = kAtlasCellCount - 1;
    const size_t first = 4 * m_drawnCount;
    FloatRect uv = kWholeTexture;
    if (m_body.frameRate != 0)
    {
        const float frame = percent == 100 ? kLastCell : std::fmod(m_body.frameRate * percent, float{kAtlasCellCount});
        const int cell = TruncateToInt(frame);
        const int next = cell != kLastCell ? cell + 1 : m_body.frameRate > kWrappingFrameRate ? 0 : kLastCell;
        WriteQuad(std::span(m_nextCellVertices).subspan(first), corners, AtlasCell(next),
                  ScaleAlpha(color, CrossFade(frame)));
        uv = AtlasCell(cell);
        color = ScaleAlpha(color, 1 - CrossFade(frame));
    }
    WriteQuad(std::span(m_vertices).subspan(first), corners, uv, color);
    m_drawnCount += AlphaOf(color) != 0;
}

void CEffParticleElement::Render(IDirect3DDevice8* device)
{
    if (m_particles.empty())
        return;

    CStateScope restored(device);
    restored.SetRenderStates(
        {{D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, TRUE}, {D3DRS_CULLMODE, D3DCULL_NONE}});
    SetTransform(device, D3DTS_WORLD, {});
    SetBlendFactors(device, m_body.blend.source, m_body.blend.destination);
    ModulateTextureByDiffuse(device);
    device->SetTexture(0, m_texture.GetTexture());
    for (const std::vector<LitVertex>* vertices : {&m_vertices, &m_nextCellVertices})
    {
        if (!vertices->empty())
            DrawIndexedVertices(device, std::span(*vertices).first(4 * m_drawnCount),
                                m_indices.first(6 * m_drawnCount));
    }
    device->SetRenderState(D3DRS_ZENABLE, TRUE);
}
