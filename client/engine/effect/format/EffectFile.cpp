/*
 * Parses the bytes of an effect file into element records. After the header, each element's kind
 * number picks a default body, and the Layout functions lead CFieldReader through its members in
 * file order.
 */
#include "client/engine/effect/format/EffectFile.h"

#include "client/engine/effect/format/EffectLayout.h"
#include "common/base/File.h"

namespace
{
std::string ReadName(CByteReader& in)
{
    return in.FixedText(in.U8());
}

class CFieldReader
{
public:
    CFieldReader(CByteReader& in, const CountMeshParts& countMeshParts) : m_in(in), m_countMeshParts(countMeshParts) {}

    template <class... T>
    void operator()(T&... fields)
    {
        (Read(fields), ...);
    }

    void MeshName(MeshBody& body)
    {
        body.fileName = ReadName(m_in);
        // The file does not store this length, and Layout reads tracks for each part next; a wrong
        // count would shift every later field.
        if (!body.fileName.empty())
            body.parts.resize(m_countMeshParts(body.fileName));
    }

private:
    void Read(bool& flag) { flag = m_in.Bool32(); }

    template <class T>
    void Read(CKeyframeTrack<T>& track)
    {
        track.Load(m_in);
    }

    template <class T>
    void Read(T& value)
    {
        value = m_in.Value<T>();
    }

    CByteReader& m_in;
    const CountMeshParts& m_countMeshParts;
};
} // namespace

EffectFile ReadEffectFile(ByteView file, const CountMeshParts& countMeshParts)
{
    // The position is the kind number in the file, so the order must not change.
    static const ElementRecord::Body kKinds[] = {ParticleBody(), PlaneBody(),  CylinderBody(),
                                                 SpriteBody(),   SphereBody(), MeshBody()};

    CByteReader in(file);
    CFieldReader fields(in, countMeshParts);
    EffectFile effect{.frameCount = in.U32(), .frameInterval = std::max(in.U32(), 1u), .frameStep = in.F32()};
    if (!in.Require(std::isfinite(effect.frameStep)))
        return {};

    for (uint16_t left = in.U16(); left > 0; --left)
    {
        const uint16_t kind = in.U16();
        effect.hasUnknownKind = kind >= std::size(kKinds);
        // The size of an unknown element cannot be told, so nothing after it can be found.
        if (effect.hasUnknownKind)
            break;

        // Braced initialisers are evaluated left to right, so the reads follow the file: name,
        // start frame, end frame.
        ElementRecord element{std::string(FileNameOf(ReadName(in))), kKinds[kind], in.I32(), in.I32()};
        std::visit([&](auto& body) { Layout(fields, body); }, element.body);
        if (!in.Ok())
            break;
        effect.elements.push_back(std::move(element));
    }
    return effect;
}
