// The texts of the sample that the client breaks into lines of a width, as each of its boxes does: every break falls
// between two words.

#include "client/gamedata/GameTables.h"
#include "client/gamedata/npc/NPCMgr.h"
#include "client/gamedata/quest/QuestMgr.h"
#include "client/gui/format/TextMetrics.h"
#include "client/gui/text/TextTable.h"
#include "client/ui/skill/SkillTooltipScript.h"
#include "common/base/File.h"
#include "common/base/Format.h"
#include "tests/client/ui/support/HudTest.h"
#include "tests/support/Environment.h"

#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
/// The widths of the wrapping boxes.
constexpr int kMessageBoxWidth = 230;
constexpr int kQuestWidth = 220;
constexpr int kSpeechWidth = 300;
constexpr int kSkillDescriptionWidth = 213;
/// The class change window shows the elders' second page.
constexpr int kClassChangeWidth = 220;
constexpr uint16_t kClassChangePage = 2;
constexpr int kTextCount = 8192;

/// Texts that no wrapping box shows: lines of the chat and notices, which break by their own widths and show a
/// backslash as it stands, labels and tooltips, which the window test measures, and the system's own boxes.
const std::set<int> kUnwrappedTexts = {
    22,   104,  141,  151,  152,  215,  477,  478,  501,  810,  904,  950,  962,  963,  966,  1188, 1797,
    2799, 2987, 3000, 3001, 3009, 3017, 3019, 3021, 3058, 3072, 3080, 3181, 3426, 3432, 3435, 3436, 3442,
    2565, 3444, 3450, 3456, 3574, 3582, 3801, 3872, 3895, 4037, 4039, 4093, 4100, 4238, 4267, 4268, 4402,
};

/// The zones of the sample that have townsfolk.
constexpr int kZones[] = {1, 8, 16};

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char character : text)
    {
        if (character != ' ' && character != kLineBreak)
            word += character;
        else if (!word.empty())
            words.push_back(std::exchange(word, {}));
    }
    if (!word.empty())
        words.push_back(word);
    return words;
}

class WrappedTexts : public test::HudTest
{
protected:
    /// `lines` are what a box made of `text`; a word cut in two shows as two words that the text does not have.
    void Check(const std::string& where, std::string_view text, const std::vector<std::string>& lines)
    {
        std::string joined;
        for (const std::string& line : lines)
            joined += line + ' ';
        if (Words(joined) != Words(text))
            m_splits.push_back(Format("%s: \"%s\"", where, std::string(text)));
    }

    void CheckWrap(const std::string& where, std::string_view text, int width)
    {
        const std::string wrapped = WrapText(text, width);
        std::vector<std::string> lines;
        for (const std::string_view line : SplitLines(wrapped))
            lines.emplace_back(line);
        Check(where, text, lines);
    }

    void Report()
    {
        for (const std::string& split : m_splits)
            ADD_FAILURE() << split << " is broken inside a word";
    }

    std::vector<std::string> m_splits;
};

TEST_F(WrappedTexts, MessageBoxesBreakBetweenWords)
{
    // The boxes that tell what a camp, its shop, its mine and a world weapon are join several texts each.
    for (const auto& [first, last] :
         {std::pair(3600, 3636), std::pair(3650, 3688), std::pair(3700, 3737), std::pair(3750, 3790)})
    {
        std::string joined;
        for (int number = first; number <= last; ++number)
            joined += TableText(number);
        CheckWrap(Format("texts %d-%d", first, last), joined, kMessageBoxWidth);
    }
    // Most numbers have no text, which here is no fault.
    const MissingTextHandler complain = SetMissingTextHandler(nullptr);
    for (int number = 0; number < kTextCount; ++number)
        if (const std::string& text = TableText(number); !text.empty() && !kUnwrappedTexts.contains(number))
            CheckWrap(Format("text %d", number), text, kMessageBoxWidth);
    SetMissingTextHandler(complain);
    Report();
}

TEST_F(WrappedTexts, QuestsBreakBetweenWords)
{
    ASSERT_TRUE(CQuestMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "Quest.mcf")));
    ASSERT_FALSE(CQuestMgr::GetInstance().GetQuests().empty());
    for (const CQuestData& quest : CQuestMgr::GetInstance().GetQuests())
    {
        const std::string where = Format("quest %d", quest.id);
        for (const std::string* text :
             {&quest.title, &quest.description, &quest.shortDescription, &quest.levelText, &quest.awardText})
            CheckWrap(where, *text, kQuestWidth);
        for (const QuestPhase& phase : quest.phases)
        {
            CheckWrap(where, phase.text, kQuestWidth);
            for (const QuestTrigger& trigger : phase.triggers)
            {
                CheckWrap(where, trigger.refusal, kMessageBoxWidth);
                for (const QuestOutcome* outcome : {&trigger.success, &trigger.failure})
                    for (const QuestMessage& message : outcome->messages)
                        CheckWrap(where, message.text, kMessageBoxWidth);
            }
        }
    }
    CQuestMgr::GetInstance().Clear();
    Report();
}

TEST_F(WrappedTexts, TownsfolkBreakBetweenWords)
{
    for (const int zone : kZones)
    {
        ASSERT_TRUE(CNPCMgr::GetInstance().Load(LanguageFilePath(test::SampleInstall(), "ENG", "NPCScript.mcf"), zone));
        for (const CNPCInfo& npc : CNPCMgr::GetInstance().GetNPCs())
        {
            // Their words are said over their heads too.
            if (const std::string* words = npc.GetWords())
                CheckWrap(npc.name, *words, kSpeechWidth);
            for (const NPCDialog& dialog : npc.dialogs)
                CheckWrap(npc.name, dialog.text,
                          dialog.page == kClassChangePage ? kClassChangeWidth : kMessageBoxWidth);
            for (const auto& [quest, words] : npc.questWords)
                CheckWrap(npc.name, words, kSpeechWidth);
        }
    }
    CNPCMgr::GetInstance().Clear();
    Report();
}

TEST_F(WrappedTexts, SkillDescriptionsBreakBetweenWords)
{
    // The script is run as the client runs it, and tells the test what it describes besides.
    const std::optional<Bytes> source =
        ReadWholeFile(LanguageFilePath(test::SampleInstall(), "ENG", "SkillScriptEx.gsf"));
    ASSERT_TRUE(source);
    CSkillTooltipScript script;
    script.LoadScriptText(
        "local describe = SkillTooltip.SkillDesc\n"
        "SkillTooltip.SkillDesc = function(text) SkillTooltip.SkillGradeName(text) describe(text) end\n" +
        std::string(source->begin(), source->end()));
    ASSERT_FALSE(script.GetRecords().empty());
    for (const auto& [id, record] : script.GetRecords())
        Check(Format("skill 0x%04X", id), record->gradeName, record->descriptionLines);
    Report();
}

TEST_F(WrappedTexts, SkillDescriptionsShowTheirFiguresToTheirPlaces)
{
    // The client hands the player's figures over as floats, which carry many places: each line that shows one must
    // say how many of them it keeps.
    const std::optional<Bytes> source =
        ReadWholeFile(LanguageFilePath(test::SampleInstall(), "ENG", "SkillScriptEx.gsf"));
    ASSERT_TRUE(source);
    const auto floats = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += std::string(i ? ", " : "") + "94.69999694824219";
        return list;
    };
    CSkillTooltipScript script;
    // The second call ends with the tooltip's grade and level.
    script.LoadScriptText(std::string(source->begin(), source->end()) + "\nSetValue1(" + floats(20) + ")\nSetValue2(" +
                          floats(13) + ", 1, 1)\n");
    ASSERT_FALSE(script.GetRecords().empty());
    const std::regex manyPlaces("[0-9]\\.[0-9]{3}");
    for (const auto& [id, record] : script.GetRecords())
        for (int grade = 1; grade <= static_cast<int>(record->gradeLines.size()); ++grade)
        {
            std::vector<std::string> lines;
            script.GetDescription(id, grade, lines);
            for (const std::string& line : lines)
                EXPECT_FALSE(std::regex_search(line, manyPlaces))
                    << Format("skill 0x%04X grade %d", id, grade) << " shows \"" << line << '"';
        }
}
} // namespace
