#include "client/engine/character/core/ChrModelDesc.h"

#include "client/engine/character/core/ChrModelDescWords.h"

#include <cstdint>
#include <memory>
#include <utility>

using namespace chr_desc;

namespace
{
/// False when the sum leaves the range of the weights.
bool AddWeight(int& total, std::string_view weight)
{
    const int64_t sum = int64_t{total} + ToInt(weight);
    if (sum < INT32_MIN || sum > INT32_MAX)
        return false;
    total = static_cast<int>(sum);
    return true;
}
} // namespace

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

    // After a weight, the next word either ends the motion or is the first pack of a variant.
    CWordReader words(tokens);
    const auto readPacks = [&](MotionVariant& variant) {
        for (int holder = 0; holder < m_holderCount; ++holder)
        {
            const Token pack = words.Next();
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
    Token weight = words.Next();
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
        const Token word = words.Next();
        if (!word)
            return false;
        if (IsEnd(word))
            break;
        words.PutBack(word);
        MotionVariant variant;
        if (!readPacks(variant))
            return false;
        weight = words.Next();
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
