#pragma once

// The skill tooltips' texts come from a script of the embedded Lua interpreter, "Language\<code>\SkillScriptEx.gsf".
// Run once, it describes every skill through the library "SkillTooltip":
//
//     SkillTooltip.SkillBegin("0x8602")
//     SkillTooltip.SkillType("Chant")
//     SkillTooltip.SkillGradeName("War Song")
//     SkillTooltip.SkillGrade("Grade 1")
//     SkillTooltip.SkillDesc("2@Raises the party's attack by 12.5 percent.")
//     SkillTooltip.SkillEnd()
//
// For each tooltip the client then hands the script the player's values through its globals "SetValue1" (20
// numbers) and "SetValue2" (15), and asks its function "SkillToolTipDesc_0x<id>_<grade from 1>", given the kind of
// the weapon in hand, for the lines that depend on them. Every call into the script is protected: a missing or
// failing function costs its lines, never the client.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct lua_State;

struct SkillTooltipRecord
{
    /// Those of the last fill of a tooltip window.
    std::vector<std::string> computedLines;
    std::vector<std::string> gradeLines;
    std::vector<std::string> descriptionLines;
    /// Compared by the windows with "Ability", "Action", "Cast", "Passive", "Chant" and "Instance".
    std::string kind;
    std::string gradeName;
    uint16_t skillId = 0;
};

/// The interpreter state and the records that the script built. One lives from start-up to shutdown; main thread.
class CSkillTooltipScript
{
public:
    /// Null while there is none.
    static CSkillTooltipScript* GetInstance();

    /// Opens the state with the base, table, io, string, math and debug libraries, and the library of the script's
    /// records. Becomes the instance.
    CSkillTooltipScript();
    ~CSkillTooltipScript();
    CSkillTooltipScript(const CSkillTooltipScript&) = delete;
    CSkillTooltipScript& operator=(const CSkillTooltipScript&) = delete;

    /// Forgets the records and runs the file, then its "SetWeaponType". A file that is missing or fails leaves the
    /// records it made before the failure, if any. Always true.
    bool LoadScript(const std::string& path);
    /// Runs a script given as text, as LoadScript runs a file.
    bool LoadScriptText(std::string_view source);
    /// Null for a skill that the script never began.
    SkillTooltipRecord* FindRecord(uint16_t skillId);
    const std::map<uint16_t, std::unique_ptr<SkillTooltipRecord>>& GetRecords() const { return m_records; }

    /// Hands the player's values to the script, with the grade and level of the window being filled. Computes the
    /// player's status three times; the last leaves it as the client uses it.
    void PushValues(uint8_t grade, uint8_t level);
    /// Appends the lines of "SkillToolTipDesc_0x<skillId>_<gradeNumber>", or the interpreter's message when that fails.
    void GetDescription(uint16_t skillId, int gradeNumber, std::vector<std::string>& lines);

    void ClearRecords();
    /// Closes the state; the records go too.
    void Close();

private:
    friend struct SkillTooltipLibrary;

    void RegisterLibrary();
    void Run(bool loaded);
    /// The global's call with the values on the stack above it; what fails is dropped.
    void CallQuietly(int argumentCount);

    lua_State* m_state = nullptr;
    std::map<uint16_t, std::unique_ptr<SkillTooltipRecord>> m_records;
    /// The record between "SkillBegin" and "SkillEnd", which need not be in the map.
    std::unique_ptr<SkillTooltipRecord> m_orphan;
    SkillTooltipRecord* m_current = nullptr;
};

/// A skill's identifier as "SkillBegin" reads it: after "0x" up to four hexadecimal digits, as many as there are;
/// otherwise decimal.
uint16_t ParseSkillTooltipId(std::string_view text);
/// A piece of a description. Begun with a digit n and an at sign, it loses both and keeps at most n digits after each
/// full stop, with n = 0 dropping the full stop too; any other piece is kept as it is.
std::string ApplyDecimalMarker(std::string_view piece);
/// The pieces between backslashes, none empty, each through ApplyDecimalMarker.
void AppendPieces(std::string_view text, std::vector<std::string>& lines);
