#include "client/engine/character/core/ChrModelDesc.h"

#include "client/engine/character/core/TokenText.h"
#include "common/base/ByteReader.h"
#include "common/base/File.h"
#include "common/base/Installation.h"
#include "common/base/Text.h"
#include "common/base/TextTokenizer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace
{
/// Pack tracks are counted in 16 bits, so no further bone could be animated.
constexpr int kMaxBones = 0x7FFF;
constexpr int kMatrixSize = 64;
/// Every model of a description sets aside this many layers for each outfit slot, so a larger number is damage.
constexpr int kMaxLayers = 1024;

using Token = std::optional<std::string_view>;

bool Is(const Token& token, std::string_view word)
{
    return token && EqualsNoCase(*token, word);
}

bool IsEnd(const Token& token)
{
    return token && *token == ";";
}

int ToInt(std::string_view token)
{
    const TokenText text(token);
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}

float ToFloat(std::string_view token)
{
    const TokenText text(token);
    return static_cast<float>(std::atof(text.c_str()));
}

/// A word that stands for a value: not the end of the file, nor the ";" that ends its block.
bool IsWord(const Token& token)
{
    return token && *token != ";";
}

enum class SetStart
{
    Found,
    BlockEnd,
    Damaged, ///< "set" without a name.
};

/// Moves past the words before the block's next "set NAME", interning the name into `id`.
SetStart NextSet(CTextTokenizer& tokens, CY3DNameTable& table, Y3DId& id)
{
    for (Token token = tokens.NextToken(); token && !IsEnd(token); token = tokens.NextToken())
    {
        if (!Is(token, "set"))
            continue;
        const Token name = tokens.NextToken();
        if (!IsWord(name))
            return SetStart::Damaged;
        id = table.Intern(*name);
        return SetStart::Found;
    }
    return SetStart::BlockEnd;
}

bool ReadInt(CTextTokenizer& tokens, int& value)
{
    const Token token = tokens.NextToken();
    if (!IsWord(token))
        return false;
    value = ToInt(*token);
    return true;
}

bool ReadFloat(CTextTokenizer& tokens, float& value)
{
    const Token token = tokens.NextToken();
    if (!IsWord(token))
        return false;
    value = ToFloat(*token);
    return true;
}

/// Values whose words are taken as they come, as the skeleton-key and holder blocks read them.
float NextFloat(CTextTokenizer& tokens)
{
    const Token token = tokens.NextToken();
    return token ? ToFloat(*token) : 0.0f;
}

CVector3 NextVector(CTextTokenizer& tokens)
{
    CVector3 v;
    v.x = NextFloat(tokens);
    v.y = NextFloat(tokens);
    v.z = NextFloat(tokens);
    return v;
}

CQuaternion NextQuaternion(CTextTokenizer& tokens)
{
    CQuaternion q;
    q.x = NextFloat(tokens);
    q.y = NextFloat(tokens);
    q.z = NextFloat(tokens);
    q.w = NextFloat(tokens);
    return q;
}

Y3DId NullOrFile(std::string_view word)
{
    return EqualsNoCase(word, "NULL") ? kNullId : Y3DNames().fileNames.Intern(word);
}

/// False when the sum leaves the range of the weights.
bool AddWeight(int& total, std::string_view weight)
{
    const int64_t sum = int64_t{total} + ToInt(weight);
    if (sum < INT32_MIN || sum > INT32_MAX)
        return false;
    total = static_cast<int>(sum);
    return true;
}

bool Contains(const std::vector<Y3DId>& ids, Y3DId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

bool CY3DChrModelDesc::Load(std::string_view fileName, std::optional<std::string_view> folder)
{
    const std::string path = std::string(folder.value_or("")) + std::string(fileName);
    CTextTokenizer tokens;
    if (!tokens.Open(path, kInstallation.textKey) || !Parse(tokens, folder.value_or("")))
        return false;
    m_fileName = fileName;
    return true;
}

bool CY3DChrModelDesc::LoadText(Bytes contents, std::string_view key, std::string_view folder)
{
    CTextTokenizer tokens;
    return tokens.OpenBytes(std::move(contents), key) && Parse(tokens, folder);
}

bool CY3DChrModelDesc::Parse(CTextTokenizer& tokens, std::string_view folder)
{
    CY3DNameTables& names = Y3DNames();
    while (const Token keyword = tokens.NextToken())
    {
        bool ok = true;
        if (Is(keyword, "skel") || Is(keyword, "skey"))
        {
            const Token file = tokens.NextToken();
            if (!IsWord(file))
                return false;
            const std::string path = std::string(folder) + std::string(*file);
            ok = Is(keyword, "skel") ? ReadSkeletonFile(path) : ReadSkeletonKeyFile(path);
            m_skeletonFileName = *file;
        }
        else if (Is(keyword, "meshtype"))
        {
            int type = 0;
            ok = ReadInt(tokens, type);
            m_meshType = type != 0 ? 1 : 0;
        }
        else if (Is(keyword, "skelpart"))
            ok = ReadSkeletonPartBlock(tokens);
        else if (Is(keyword, "boundingcylinder"))
            ok = ReadBoundingCylinders(tokens);
        else if (Is(keyword, "motionsheet"))
            ok = ReadMotionSheetBlock(tokens);
        else if (Is(keyword, "staticslot"))
            ok = ReadSlotList(tokens, m_staticSlots);
        else if (Is(keyword, "outfitslot"))
            ok = ReadOutfitSlots(tokens);
        else if (Is(keyword, "attachmentslot"))
            ok = ReadSlotList(tokens, m_attachmentSlots);
        else if (Is(keyword, "attachmentset"))
            ok = ReadAttachmentSetBlock(tokens);
        else if (Is(keyword, "outfitset"))
            ok = ReadOutfitSetBlock(tokens);
        else if (Is(keyword, "default_outfit"))
        {
            const Token set = tokens.NextToken();
            m_defaultOutfitSet = set ? names.outfitSets.Find(*set) : kNullId;
            ok = m_defaultOutfitSet != kNullId;
        }
        else if (Is(keyword, "default_motion"))
        {
            const Token sheet = tokens.NextToken();
            const Token motion = sheet ? tokens.NextToken() : std::nullopt;
            m_defaultMotionSheet = sheet ? names.motionSheets.Find(*sheet) : kNullId;
            m_defaultMotion = motion ? names.motions.Find(*motion) : kNullId;
            ok = m_defaultMotionSheet != kNullId && m_defaultMotion != kNullId;
        }
        else if (Is(keyword, "default_attachment"))
            ok = ReadDefaultAttachments(tokens);
        else if (Is(keyword, "default_scale"))
            ok = ReadFloat(tokens, m_defaultScale);
        else if (Is(keyword, "shaderinfo"))
            ok = ReadShaderInfo(tokens);
        else if (Is(keyword, "effectinfo"))
        {
            for (Token name = tokens.NextToken(); IsWord(name); name = tokens.NextToken())
                m_effectNames.emplace_back(*name);
        }
        else if (Is(keyword, "effect_scale"))
            ok = ReadFloat(tokens, m_effectScale);
        else if (Is(keyword, "alpha_used"))
        {
            const Token word = tokens.NextToken();
            ok = IsWord(word);
            m_alphaUsed = Is(word, "true");
        }
        else if (Is(keyword, "nametag_bias"))
            ok = ReadFloat(tokens, m_nameTagBias);
        if (!ok)
            return false;
    }

    // Parts may be named before the skeleton, so they are checked against it at the end.
    const int boneCount = GetSkeletonCount();
    return std::all_of(m_skeletonParts.begin(), m_skeletonParts.end(),
                       [=](const auto& part) { return part.second >= 0 && part.second < boneCount; });
}

bool CY3DChrModelDesc::ReadSkeletonPartBlock(CTextTokenizer& tokens)
{
    for (Token part = tokens.NextToken(); IsWord(part); part = tokens.NextToken())
    {
        const Y3DId id = Y3DNames().skeletonParts.Intern(*part);
        int bone = 0;
        if (!ReadInt(tokens, bone))
            return false;
        m_skeletonParts[id] = bone;
    }
    return true;
}

bool CY3DChrModelDesc::ReadBoundingCylinders(CTextTokenizer& tokens)
{
    for (Token first = tokens.NextToken(); IsWord(first); first = tokens.NextToken())
    {
        BoundingCylinder cylinder{.first = ToInt(*first)};
        if (!ReadInt(tokens, cylinder.second) || !ReadFloat(tokens, cylinder.low) || !ReadFloat(tokens, cylinder.high))
            return false;
        m_cylinders.push_back(cylinder);
    }
    return true;
}

bool CY3DChrModelDesc::ReadMotionSheetBlock(CTextTokenizer& tokens)
{
    std::vector<MotionSheet*> open;
    MotionSheet* current = nullptr;
    for (Token token = tokens.NextToken();; token = tokens.NextToken())
    {
        if (!token)
            return true;
        if (IsEnd(token))
        {
            if (open.empty())
                return true;
            current = open.back();
            open.pop_back();
        }
        else if (Is(token, "sheet"))
        {
            const Token name = tokens.NextToken();
            if (!IsWord(name))
                return false;
            const Y3DId id = Y3DNames().motionSheets.Intern(*name);
            if (m_motionSheets.contains(id))
                return false;
            auto sheet = std::make_unique<MotionSheet>();
            sheet->parent = current;
            open.push_back(current);
            current = sheet.get();
            m_motionSheets.emplace(id, std::move(sheet));
        }
        // A motion before the first sheet would belong to no sheet.
        else if (!current || !ReadMotion(tokens, *current, *token))
            return false;
    }
}

bool CY3DChrModelDesc::ReadMotion(CTextTokenizer& tokens, MotionSheet& sheet, std::string_view name)
{
    const Y3DId id = Y3DNames().motions.Intern(name);
    if (sheet.motions.contains(id))
        return false;

    // A word read ahead: after a weight, the next word either ends the motion or is the first pack of a variant.
    Token ahead;
    const auto next = [&]() -> Token {
        if (!ahead)
            return tokens.NextToken();
        return std::exchange(ahead, std::nullopt);
    };
    const auto readPacks = [&](MotionVariant& variant) {
        for (int holder = 0; holder < m_holderCount; ++holder)
        {
            const Token pack = next();
            if (!pack)
                return false;
            variant.packs.push_back(NullOrFile(*pack));
        }
        return true;
    };

    Motion motion;
    MotionVariant first;
    if (!readPacks(first))
        return false;
    Token weight = next();
    if (!weight)
        return false;
    if (IsEnd(weight))
    {
        first.cumulativeWeight = motion.totalWeight = 1;
        motion.variants.push_back(std::move(first));
        sheet.motions.emplace(id, std::move(motion));
        return true;
    }
    if (!AddWeight(motion.totalWeight, *weight))
        return false;
    first.cumulativeWeight = motion.totalWeight;
    motion.variants.push_back(std::move(first));

    for (;;)
    {
        const Token word = next();
        if (!word)
            return false;
        if (IsEnd(word))
            break;
        ahead = word;
        MotionVariant variant;
        if (!readPacks(variant))
            return false;
        weight = next();
        if (!IsWord(weight))
            return false;
        if (!AddWeight(motion.totalWeight, *weight))
            return false;
        variant.cumulativeWeight = motion.totalWeight;
        motion.variants.push_back(std::move(variant));
    }
    sheet.motions.emplace(id, std::move(motion));
    return true;
}

bool CY3DChrModelDesc::ReadSlotList(CTextTokenizer& tokens, std::vector<Y3DId>& slots)
{
    for (Token name = tokens.NextToken(); IsWord(name); name = tokens.NextToken())
    {
        const Y3DId slot = Y3DNames().slots.Intern(*name);
        if (Contains(slots, slot))
            return false;
        slots.push_back(slot);
    }
    return true;
}

bool CY3DChrModelDesc::ReadOutfitSlots(CTextTokenizer& tokens)
{
    for (Token name = tokens.NextToken(); IsWord(name); name = tokens.NextToken())
    {
        const Y3DId slot = Y3DNames().slots.Intern(*name);
        int capacity = 0;
        if (Contains(m_outfitSlots, slot) || !ReadInt(tokens, capacity) || capacity > kMaxLayers)
            return false;
        m_outfitSlots.push_back(slot);
        m_outfitSlotCapacities.push_back(capacity);
    }
    return true;
}

bool CY3DChrModelDesc::ReadOutfitSetBlock(CTextTokenizer& tokens)
{
    CY3DNameTables& names = Y3DNames();
    Y3DId id = kNullId;
    for (SetStart start; (start = NextSet(tokens, names.outfitSets, id)) != SetStart::BlockEnd;)
    {
        if (start == SetStart::Damaged || m_outfitSets.contains(id))
            return false;

        OutfitSet set;
        Token word = tokens.NextToken();
        if (Is(word, "link"))
        {
            const Token linkSet = tokens.NextToken();
            const Token linkSlot = IsWord(linkSet) ? tokens.NextToken() : std::nullopt;
            if (!IsWord(linkSlot))
                return false;
            set.linkSet = names.outfitSets.Intern(*linkSet);
            set.linkSlot = names.slots.Find(*linkSlot);
            word = tokens.NextToken();
        }
        while (!IsEnd(word))
        {
            const Token texture = IsWord(word) ? tokens.NextToken() : std::nullopt;
            if (!IsWord(texture))
                return false;
            set.meshes.push_back(NullOrFile(*word));
            set.textures.push_back(NullOrFile(*texture));
            Y3DId second = kNullId;
            word = tokens.NextToken();
            if (word && *word == ":")
            {
                const Token secondTexture = tokens.NextToken();
                if (!IsWord(secondTexture))
                    return false;
                second = NullOrFile(*secondTexture);
                word = tokens.NextToken();
            }
            set.secondTextures.push_back(second);
        }
        if (set.meshes.empty())
            return false;
        m_outfitSets.emplace(id, std::move(set));
    }
    if (m_outfitSets.size() < 2)
        m_fewOutfitSets = true;
    return true;
}

bool CY3DChrModelDesc::ReadAttachmentSetBlock(CTextTokenizer& tokens)
{
    CY3DNameTables& names = Y3DNames();
    Y3DId id = kNullId;
    for (SetStart start; (start = NextSet(tokens, names.attachmentSets, id)) != SetStart::BlockEnd;)
    {
        if (start == SetStart::Damaged)
            return false;

        AttachmentSet set;
        Token ahead;
        const auto next = [&]() -> Token {
            if (!ahead)
                return tokens.NextToken();
            return std::exchange(ahead, std::nullopt);
        };
        bool ended = false;
        for (Token word = next(); word; word = next())
        {
            if (IsEnd(word))
            {
                ended = true;
                break;
            }
            if (Is(word, "type"))
            {
                if (const Token value = next())
                    set.type = ToInt(*value);
            }
            else if (Is(word, "mesh"))
            {
                if (const Token file = next())
                    set.mesh = names.fileNames.Intern(*file);
            }
            else if (Is(word, "tex"))
            {
                if (const Token file = next())
                    set.texture = names.fileNames.Intern(*file);
                ahead = next();
                if (ahead && *ahead == ":")
                {
                    ahead.reset();
                    if (const Token file = next())
                        set.secondTexture = names.fileNames.Intern(*file);
                }
            }
            else if (Is(word, "holder"))
            {
                Holder holder;
                if (!ReadHolder(tokens, holder))
                    break;
                set.holders.push_back(holder);
            }
        }
        // A set cut off by the end of the file is dropped.
        if (!ended)
            return true;
        if (m_attachmentSets.contains(id) || set.holders.empty())
            return false;
        m_attachmentSets.emplace(id, std::move(set));
    }
    return true;
}

bool CY3DChrModelDesc::ReadHolder(CTextTokenizer& tokens, Holder& holder)
{
    for (Token word = tokens.NextToken(); word; word = tokens.NextToken())
    {
        if (IsEnd(word))
            return true;
        if (Is(word, "skel"))
        {
            if (const Token part = tokens.NextToken())
                holder.skeletonPart = Y3DNames().skeletonParts.Intern(*part);
        }
        else if (Is(word, "pos"))
            holder.position = NextVector(tokens);
        else if (Is(word, "rot"))
            holder.rotation = NextQuaternion(tokens);
    }
    return false;
}

bool CY3DChrModelDesc::ReadDefaultAttachments(CTextTokenizer& tokens)
{
    CY3DNameTables& names = Y3DNames();
    for (Token slot = tokens.NextToken(); IsWord(slot); slot = tokens.NextToken())
    {
        const Token set = tokens.NextToken();
        const DefaultAttachment pair{names.slots.Find(*slot), IsWord(set) ? names.attachmentSets.Find(*set) : kNullId};
        if (pair.slot == kNullId || pair.set == kNullId)
            return false;
        m_defaultAttachments.push_back(pair);
    }
    return true;
}

bool CY3DChrModelDesc::ReadShaderInfo(CTextTokenizer& tokens)
{
    for (Token word = tokens.NextToken(); IsWord(word); word = tokens.NextToken())
    {
        if (!Is(word, "shader"))
            continue;
        const Token index = tokens.NextToken();
        const Token name = IsWord(index) ? tokens.NextToken() : std::nullopt;
        if (!IsWord(name))
            break;
        const int slot = ToInt(*index);
        if (slot >= 0 && slot < static_cast<int>(kShaderCount))
            m_shaderNames[static_cast<size_t>(slot)] = std::string(*name);
    }
    return true;
}

void CY3DChrModelDesc::ResizeSkeleton(int count)
{
    const auto n = static_cast<size_t>(count);
    m_parents.assign(n, -1);
    m_holderIndices.assign(n, 0);
    m_trackIndices.resize(n);
    for (size_t bone = 0; bone < n; ++bone)
        m_trackIndices[bone] = static_cast<int>(bone);
    m_boneNames.assign(n, std::string());
    m_inverseBind.assign(n, CMatrix{});
}

bool CY3DChrModelDesc::CheckSkeleton() const
{
    const int count = GetSkeletonCount();
    const int holders = std::max(m_holderCount, 1);
    for (int bone = 0; bone < count; ++bone)
    {
        const int parent = m_parents[bone];
        const int holder = m_holderIndices[bone];
        if (parent < -1 || parent >= count || holder < 0 || holder >= holders)
            return false;
    }

    // Each walk up from a bone stops at a bone already known to reach a root, or finds a cycle.
    enum : uint8_t
    {
        Unknown,
        OnPath,
        ReachesRoot
    };
    std::vector<uint8_t> state(static_cast<size_t>(count), Unknown);
    std::vector<int> path;
    for (int start = 0; start < count; ++start)
    {
        path.clear();
        int bone = start;
        while (bone != -1 && state[bone] == Unknown)
        {
            state[bone] = OnPath;
            path.push_back(bone);
            bone = m_parents[bone];
        }
        if (bone != -1 && state[bone] == OnPath)
            return false;
        for (const int walked : path)
            state[walked] = ReachesRoot;
    }
    return true;
}

bool CY3DChrModelDesc::ReadSkeletonFile(const std::string& path)
{
    const std::optional<Bytes> file = ReadWholeFile(path);
    return file && ReadSkeleton(*file);
}

bool CY3DChrModelDesc::ReadSkeleton(ByteView file)
{
    CByteReader in(file);
    const int32_t count = in.I32();
    const int32_t holders = in.I32();
    if (!in.Ok() || count < 0 || count > kMaxBones || holders < 0 || holders > kMaxBones)
        return false;
    const size_t perBone = 4 + kMatrixSize + (holders >= 2 ? 8 : 0);
    if (in.Remaining() < perBone * static_cast<size_t>(count))
        return false;

    ResizeSkeleton(count);
    m_holderCount = holders;
    for (int32_t& parent : m_parents)
        parent = in.I32();
    for (CMatrix& matrix : m_inverseBind)
        matrix = in.Value<CMatrix>();
    if (holders >= 2)
    {
        for (int bone = 0; bone < count; ++bone)
        {
            m_holderIndices[bone] = in.I32();
            m_trackIndices[bone] = in.I32();
        }
    }
    return in.Ok() && CheckSkeleton();
}

bool CY3DChrModelDesc::ReadSkeletonKeyFile(const std::string& path)
{
    CTextTokenizer tokens;
    return tokens.Open(path, kInstallation.textKey) && ReadSkeletonKey(tokens);
}

bool CY3DChrModelDesc::ReadSkeletonKey(CTextTokenizer& tokens)
{
    if (!Is(tokens.NextToken(), "SKELETON_KEY_DATA"))
        return false;
    ResizeSkeleton(0);
    m_holderCount = 0;
    m_volumes.clear();

    const auto boneOf = [this](int index) { return index >= 0 && index < GetSkeletonCount() ? index : -1; };
    while (const Token section = tokens.NextToken())
    {
        if (Is(section, "skeletoncount"))
        {
            const Token count = tokens.NextToken();
            const int n = count ? ToInt(*count) : -1;
            if (n < 0 || n > kMaxBones)
                return false;
            ResizeSkeleton(n);
        }
        else if (Is(section, "aniholdercount"))
        {
            const Token count = tokens.NextToken();
            m_holderCount = count ? ToInt(*count) : -1;
            if (m_holderCount < 0 || m_holderCount > kMaxBones)
                return false;
        }
        else if (Is(section, "skeleton"))
        {
            for (Token index = tokens.NextToken(); IsWord(index); index = tokens.NextToken())
            {
                Token values[4];
                for (Token& value : values)
                    value = tokens.NextToken();
                const int bone = boneOf(ToInt(*index));
                if (bone < 0 || !values[3])
                    continue;
                m_parents[bone] = ToInt(*values[0]);
                m_holderIndices[bone] = ToInt(*values[1]);
                m_trackIndices[bone] = ToInt(*values[2]);
                m_boneNames[bone] = *values[3];
            }
        }
        else if (Is(section, "TMInverse"))
        {
            for (Token lead = tokens.NextToken(); IsWord(lead); lead = tokens.NextToken())
            {
                const Token index = tokens.NextToken();
                CMatrix matrix;
                for (int row = 0; row < 4; ++row)
                    matrix.SetRow(row, NextVector(tokens));
                if (const int bone = index ? boneOf(ToInt(*index)) : -1; bone >= 0)
                    m_inverseBind[bone] = matrix;
            }
        }
        else if (Is(section, "BoundingVolume"))
            ReadBoundingVolumes(tokens);
    }
    return CheckSkeleton();
}

void CY3DChrModelDesc::ReadBoundingVolumes(CTextTokenizer& tokens)
{
    for (Token kind = tokens.NextToken(); IsWord(kind); kind = tokens.NextToken())
    {
        BoundingVolume volume;
        if (Is(kind, "OBB"))
            volume.kind = VolumeKind::Obb;
        else if (Is(kind, "CYLINDER"))
            volume.kind = VolumeKind::Cylinder;
        else if (Is(kind, "SPHERE"))
            volume.kind = VolumeKind::Sphere;
        else
            continue;
        const Token bone = tokens.NextToken();
        volume.bone = bone ? ToInt(*bone) : 0;

        CVector3 position, size;
        CQuaternion rotation;
        for (Token word = tokens.NextToken(); IsWord(word); word = tokens.NextToken())
        {
            if (Is(word, "pos"))
                position = NextVector(tokens);
            else if (Is(word, "rot"))
                rotation = NextQuaternion(tokens);
            else if (Is(word, "size"))
                size = NextVector(tokens);
        }
        // Every kind is placed as a box is: its base at the position, standing up along its rotated height.
        volume.centre = position + QuaternionRotateVector({0, size.y / 2, 0}, rotation);
        volume.halfSize = size / 2;
        volume.rotation = rotation;
        m_volumes.push_back(volume);
    }
}

int CY3DChrModelDesc::GetBoneIndex(Y3DId skeletonPart) const
{
    const auto found = m_skeletonParts.find(skeletonPart);
    return found == m_skeletonParts.end() ? -1 : found->second;
}

int CY3DChrModelDesc::GetBoneIndex(const char* skeletonPartName) const
{
    const Y3DId part = Y3DNames().skeletonParts.Find(skeletonPartName);
    return part == kNullId ? -1 : GetBoneIndex(part);
}

const CY3DChrModelDesc::OutfitSet* CY3DChrModelDesc::GetOutfitSet(Y3DId id) const
{
    const auto found = m_outfitSets.find(id);
    return found == m_outfitSets.end() ? nullptr : &found->second;
}

const CY3DChrModelDesc::AttachmentSet* CY3DChrModelDesc::GetAttachmentSet(Y3DId id) const
{
    const auto found = m_attachmentSets.find(id);
    return found == m_attachmentSets.end() ? nullptr : &found->second;
}

const CY3DChrModelDesc::MotionSheet* CY3DChrModelDesc::GetMotionSheet(Y3DId id) const
{
    const auto found = m_motionSheets.find(id);
    return found == m_motionSheets.end() ? nullptr : found->second.get();
}

const std::string* CY3DChrModelDesc::GetEffectNames(int& count) const
{
    count = static_cast<int>(m_effectNames.size());
    return m_effectNames.empty() ? nullptr : m_effectNames.data();
}

float CY3DChrModelDesc::GetHeadBindDistance() const
{
    const int bone = GetBoneIndex("HEAD");
    return bone < 0 ? 0.0f : m_inverseBind[static_cast<size_t>(bone)].GetTranslation().Length();
}

std::unique_ptr<CY3DBone[]> CY3DChrModelDesc::BuildBones() const
{
    const int count = GetSkeletonCount();
    auto bones = std::make_unique<CY3DBone[]>(static_cast<size_t>(count));
    for (int bone = 0; bone < count; ++bone)
    {
        const int parent = m_parents[bone];
        bones[bone].SetParent(parent >= 0 ? &bones[parent] : nullptr);
        bones[bone].holderIndex = m_holderIndices[bone];
        bones[bone].trackIndex = m_trackIndices[bone];
    }
    return bones;
}
