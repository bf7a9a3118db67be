#include "client/engine/character/core/ChrModelDesc.h"

#include "client/engine/character/core/ChrModelDescWords.h"

#include <algorithm>
#include <utility>

using namespace chr_desc;

namespace
{
/// Every model of a description sets aside this many layers for each outfit slot, so a larger number is damage.
constexpr int kMaxLayers = 1024;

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

bool Contains(const std::vector<Y3DId>& ids, Y3DId id)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}
} // namespace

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
        CWordReader words(tokens);
        bool ended = false;
        for (Token word = words.Next(); word; word = words.Next())
        {
            if (IsEnd(word))
            {
                ended = true;
                break;
            }
            if (Is(word, "type"))
            {
                if (const Token value = words.Next())
                    set.type = ToInt(*value);
            }
            else if (Is(word, "mesh"))
            {
                if (const Token file = words.Next())
                    set.mesh = names.fileNames.Intern(*file);
            }
            else if (Is(word, "tex"))
            {
                if (const Token file = words.Next())
                    set.texture = names.fileNames.Intern(*file);
                const Token colon = words.Next();
                if (colon && *colon == ":")
                {
                    if (const Token file = words.Next())
                        set.secondTexture = names.fileNames.Intern(*file);
                }
                else
                    words.PutBack(colon);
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
