/*
 * Turns a model's text description into lookup tables keyed by name ids. Load and LoadText open
 * the text in different ways and share Parse, which reads a keyword and passes the tokenizer to
 * the reader for that block; each reader takes its block's tokens, so the next one read is a
 * keyword again. Names become ids through tables shared by the program, which is why the getters
 * search by id. Checks that need the skeleton wait until the whole text is read.
 */
#include "client/engine/character/core/ChrModelDesc.h"

#include "client/engine/character/core/ChrModelDescWords.h"
#include "common/base/Installation.h"

#include <algorithm>
#include <utility>

using namespace chr_desc;

bool CY3DChrModelDesc::Load(std::string_view fileName, std::optional<std::string_view> folder)
{
    // Folder and name are joined as they are, so the folder has to bring its own trailing
    // separator.
    const std::string path = std::string(folder.value_or("")) + std::string(fileName);
    CTextTokenizer tokens;
    if (!tokens.Open(path, kInstallation.textKey) || !Parse(tokens, folder.value_or("")))
        return false;
    // Set after a successful parse; LoadText leaves the file name as it was.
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
    // An unknown keyword matches no branch and is skipped alone, so the words after it are tried
    // as keywords in turn.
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
            // Kept as written in the text, without the folder that was used to open it.
            m_skeletonFileName = *file;
        }
        else if (Is(keyword, "meshtype"))
        {
            int type = 0;
            ok = ReadInt(tokens, type);
            // Any nonzero number is stored as 1, so readers see just 0 or 1.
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
            // Find gives the null id for an unknown name, so the set's name must already be in the
            // table when this line of the text is reached. The set itself is not looked up here.
            m_defaultOutfitSet = set ? names.outfitSets.Find(*set) : kNullId;
            ok = m_defaultOutfitSet != kNullId;
        }
        else if (Is(keyword, "default_motion"))
        {
            const Token sheet = tokens.NextToken();
            // The motion is read only if there was a sheet, and both names must be known for the
            // keyword to succeed.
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
            // Names are appended, so a second "effectinfo" adds to the first. An empty list is
            // accepted.
            for (Token name = tokens.NextToken(); IsWord(name); name = tokens.NextToken())
                m_effectNames.emplace_back(*name);
        }
        else if (Is(keyword, "effect_scale"))
            ok = ReadFloat(tokens, m_effectScale);
        else if (Is(keyword, "alpha_used"))
        {
            const Token word = tokens.NextToken();
            // A word must follow, but whatever Is does not match with "true" counts as false.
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
    // With 20 bones a part may name bones 0 to 19, and 20 fails the whole description. A
    // description without parts passes.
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
        // A part listed twice keeps the later bone. The number is stored unchecked, since the bone
        // count may still be unknown.
        m_skeletonParts[id] = bone;
    }
    return true;
}

bool CY3DChrModelDesc::ReadBoundingCylinders(CTextTokenizer& tokens)
{
    for (Token first = tokens.NextToken(); IsWord(first); first = tokens.NextToken())
    {
        // The loop has already taken the first number as its end-of-block test, so it is converted
        // from that token while the other three are read from the tokenizer. A cylinder that
        // breaks off fails the description.
        BoundingCylinder cylinder{.first = ToInt(*first)};
        if (!ReadInt(tokens, cylinder.second) || !ReadFloat(tokens, cylinder.low) || !ReadFloat(tokens, cylinder.high))
            return false;
        m_cylinders.push_back(cylinder);
    }
    return true;
}

// Looks for "shader", an index and a name, and passes over other words in the block. It reports
// success in every case: an incomplete entry just ends the block, and an unnamed slot stays
// without a value.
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
        // Indices 0 to 5 are kept. Another index still has its name consumed, so the reading stays
        // in step.
        if (slot >= 0 && slot < static_cast<int>(kShaderCount))
            m_shaderNames[static_cast<size_t>(slot)] = std::string(*name);
    }
    return true;
}

int CY3DChrModelDesc::GetBoneIndex(Y3DId skeletonPart) const
{
    const auto found = m_skeletonParts.find(skeletonPart);
    // -1 stands for a missing part because 0 is a valid bone.
    return found == m_skeletonParts.end() ? -1 : found->second;
}

int CY3DChrModelDesc::GetBoneIndex(const char* skeletonPartName) const
{
    // Find is used rather than Intern because a query needs no new entry in the shared name table.
    const Y3DId part = Y3DNames().skeletonParts.Find(skeletonPartName);
    return part == kNullId ? -1 : GetBoneIndex(part);
}

const CY3DChrModelDesc::OutfitSet* CY3DChrModelDesc::GetOutfitSet(Y3DId id) const
{
    const auto found = m_outfitSets.find(id);
    // The set belongs to this description, so the pointer must not outlive it.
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
    // data() of an empty vector may or may not be null, so the empty case is answered explicitly.
    // Otherwise the pointer leads to `count` strings in a row, owned by the description.
    return m_effectNames.empty() ? nullptr : m_effectNames.data();
}

float CY3DChrModelDesc::GetHeadBindDistance() const
{
    const int bone = GetBoneIndex("HEAD");
    // Measured on the inverse matrix: inverting a rigid transform rotates and negates the
    // translation, which keeps its length, so no inversion is needed for a bind without scale. The
    // index relies on the part check at the end of Parse and on one matrix per bone.
    return bone < 0 ? 0.0f : m_inverseBind[static_cast<size_t>(bone)].GetTranslation().Length();
}
