/*
 * Runs the tooltip script in an embedded Lua state and keeps what it reports as records keyed by
 * skill id. While a loaded chunk runs, its library calls come back into the static functions here,
 * which fill the record that m_current points to. For a tooltip, PushValues has to come before
 * GetDescription, because apart from the weapon kind the player's values reach the script only
 * through it. Text from both routes passes through AppendPieces, which cuts it into lines and
 * trims decimals. Each use of the state ends by emptying its stack.
 */
#include "client/ui/skill/SkillTooltipScript.h"

#include "client/core/GameData.h"
#include "client/gui/format/TextMetrics.h"
#include "common/base/Format.h"

#include <charconv>
#include <lua5.1/lua.hpp>
#include <optional>

namespace
{
CSkillTooltipScript* g_script = nullptr;

constexpr int kDescriptionWidth = 213;
constexpr char kLibraryName[] = "SkillTooltip";

/// The first argument as text, or nothing when it is missing or neither a string nor a number. Raises no error, so
/// that the interpreter's long jump never skips a C++ frame.
std::optional<std::string_view> TextArgument(lua_State* state)
{
    if (lua_type(state, 1) != LUA_TSTRING && lua_type(state, 1) != LUA_TNUMBER)
        return std::nullopt;
    size_t length = 0;
    // For a number this converts the stack slot itself to a string. The view points into Lua's
    // memory, so callers copy or parse it before they return.
    const char* text = lua_tolstring(state, 1, &length);
    return text ? std::optional(std::string_view(text, length)) : std::nullopt;
}

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The comma fold pushes from left to right, so the order of the values here is the order of the
// script function's parameters.
template <class... Values>
void PushNumbers(lua_State* state, Values... values)
{
    (lua_pushnumber(state, static_cast<lua_Number>(values)), ...);
}
} // namespace

/// The six functions of the script's library. Each reaches the script object through its upvalue.
struct SkillTooltipLibrary
{
    static CSkillTooltipScript& Script(lua_State* state)
    {
        return *static_cast<CSkillTooltipScript*>(lua_touserdata(state, lua_upvalueindex(1)));
    }

    static int Begin(lua_State* state)
    {
        CSkillTooltipScript& script = Script(state);
        auto record = std::make_unique<SkillTooltipRecord>();
        // A missing or unusable argument gives id 0. Beginning again without an end simply moves
        // m_current to the new record.
        record->skillId = ParseSkillTooltipId(TextArgument(state).value_or(""));
        script.m_current = record.get();
        // A second record of an identifier is filled, but the first stays in the map.
        auto [place, added] = script.m_records.try_emplace(record->skillId);
        if (added)
            place->second = std::move(record);
        else
            script.m_orphan = std::move(record);
        return 0;
    }

    static int End(lua_State* state)
    {
        // With no current record, the field functions ignore their calls until the next begin.
        Script(state).m_current = nullptr;
        return 0;
    }

    // One body serves each text field, chosen by the member pointer. A repeated call overwrites
    // the text, whereas grades and descriptions accumulate.
    template <std::string SkillTooltipRecord::*kField>
    static int SetText(lua_State* state)
    {
        SkillTooltipRecord* record = Script(state).m_current;
        if (const auto text = TextArgument(state); record && text)
            record->*kField = *text;
        return 0;
    }

    static int Grade(lua_State* state)
    {
        SkillTooltipRecord* record = Script(state).m_current;
        if (const auto text = TextArgument(state); record && text)
            record->gradeLines.emplace_back(*text);
        return 0;
    }

    static int Description(lua_State* state)
    {
        SkillTooltipRecord* record = Script(state).m_current;
        if (const auto text = TextArgument(state); record && text)
            AppendPieces(WrapText(*text, kDescriptionWidth), record->descriptionLines);
        return 0;
    }
};

CSkillTooltipScript* CSkillTooltipScript::GetInstance()
{
    return g_script;
}

CSkillTooltipScript::CSkillTooltipScript()
{
    // Set before the state is opened, so the instance can be found even if that fails; the methods
    // that use the state test m_state first.
    g_script = this;
    m_state = luaL_newstate();
    if (!m_state)
        return;
    // Under 5.1 the libraries are opened as functions of the state, not called directly.
    for (const lua_CFunction open :
         {luaopen_base, luaopen_table, luaopen_io, luaopen_string, luaopen_math, luaopen_debug})
    {
        lua_pushcfunction(m_state, open);
        lua_pushstring(m_state, "");
        lua_call(m_state, 1, 0);
    }
    RegisterLibrary();
}

CSkillTooltipScript::~CSkillTooltipScript()
{
    Close();
    // A newer object may have become the instance meanwhile, and it must stay registered.
    if (g_script == this)
        g_script = nullptr;
}

void CSkillTooltipScript::RegisterLibrary()
{
    const luaL_Reg functions[] = {
        {"SkillBegin", &SkillTooltipLibrary::Begin},
        {"SkillEnd", &SkillTooltipLibrary::End},
        {"SkillGradeName", &SkillTooltipLibrary::SetText<&SkillTooltipRecord::gradeName>},
        {"SkillType", &SkillTooltipLibrary::SetText<&SkillTooltipRecord::kind>},
        {"SkillGrade", &SkillTooltipLibrary::Grade},
        {"SkillDesc", &SkillTooltipLibrary::Description},
        {nullptr, nullptr},
    };
    // The library's functions get this pointer as their upvalue, so the object must keep its
    // address while the state is open.
    lua_pushlightuserdata(m_state, this);
    luaL_openlib(m_state, kLibraryName, functions, 1);
    // The metatable of the same name leads to the library.
    luaL_newmetatable(m_state, kLibraryName);
    lua_pushliteral(m_state, "__index");
    // The stack holds library, metatable and key, so -3 is the library here; once the value is
    // pushed too, -3 is the metatable that rawset writes to.
    lua_pushvalue(m_state, -3);
    lua_rawset(m_state, -3);
    lua_pushliteral(m_state, "__metatable");
    lua_pushvalue(m_state, -3);
    lua_rawset(m_state, -3);
    lua_settop(m_state, 0);
}

bool CSkillTooltipScript::LoadScript(const std::string& path)
{
    ClearRecords();
    if (m_state)
        Run(luaL_loadfile(m_state, path.c_str()) == 0);
    return true;
}

bool CSkillTooltipScript::LoadScriptText(std::string_view source)
{
    ClearRecords();
    if (m_state)
        Run(luaL_loadbuffer(m_state, source.data(), source.size(), "SkillScriptEx") == 0);
    return true;
}

// Expects the loader's result on the stack: the chunk, or an error message that is discarded.
// Clearing m_current closes a record that the script left open by failing before its end call.
void CSkillTooltipScript::Run(bool loaded)
{
    if (loaded)
        lua_pcall(m_state, 0, 0, 0);
    lua_settop(m_state, 0);
    m_current = nullptr;
    lua_getglobal(m_state, "SetWeaponType");
    CallQuietly(0);
}

// The function must be pushed first, then exactly argumentCount values. Emptying the stack drops
// the result or the error message alike.
void CSkillTooltipScript::CallQuietly(int argumentCount)
{
    lua_pcall(m_state, argumentCount, 1, 0);
    lua_settop(m_state, 0);
}

// The record stays owned by the map, so the pointer is good only until the next load, ClearRecords
// or Close.
SkillTooltipRecord* CSkillTooltipScript::FindRecord(uint16_t skillId)
{
    const auto found = m_records.find(skillId);
    return found != m_records.end() ? found->second.get() : nullptr;
}

void CSkillTooltipScript::PushValues(uint8_t grade, uint8_t level)
{
    CGameData* game = FindGameData();
    if (!m_state || !game)
        return;
    CCharStatus& status = game->status;
    status.UpdateStatus(StatusUpdate::All, Hand::Off, false);
    // Held as a copy, like the main hand's record below, so that the next update cannot change it.
    const StatusRecord first = status.GetFinalStatus();
    status.UpdateStatus(StatusUpdate::All, Hand::Main, false);
    const StatusRecord second = status.GetFinalStatus();
    status.UpdateStatus(StatusUpdate::All, Hand::Main, true);
    const StatusRecord& now = status.GetFinalStatus();

    const auto& attributes = status.GetCurrentStats().values;
    lua_getglobal(m_state, "SetValue1");
    // Read as unsigned: a stored -25536 reaches the script as 40000.
    for (const int16_t attribute : attributes)
        lua_pushnumber(m_state, static_cast<uint16_t>(attribute));
    PushNumbers(m_state, static_cast<int8_t>(status.character.profile.level), second.minDamage, second.maxDamage,
                first.minDamage, first.maxDamage, now.armor, second.hitRate, first.hitRate, now.evade, now.maxHP,
                now.maxMP, now.hpRegen, now.mpRegen, second.critical, first.critical);
    // Fifteen values are pushed above, so the attributes must number five; a value added or
    // removed must change this count too.
    CallQuietly(20);

    lua_getglobal(m_state, "SetValue2");
    PushNumbers(m_state, now.block, now.speed, now.coolDown, now.skillPoint, now.magicPower, now.magicResist,
                now.armorRate, now.criticalFactor, now.criticalRate, now.blockRate, now.speedRate, now.coolDownRate,
                now.magicResistRate, grade, level);
    CallQuietly(15);
}

void CSkillTooltipScript::GetDescription(uint16_t skillId, int gradeNumber, std::vector<std::string>& lines)
{
    if (!m_state)
        return;
    const CGameData* game = FindGameData();
    const auto weaponKind = game ? static_cast<int>(game->status.GetWeaponKind()) : 0;
    // The id is in lower-case hexadecimal, and Lua names are case-sensitive: id 0x8A02 at grade 1
    // calls SkillToolTipDesc_0x8a02_1.
    lua_getglobal(m_state, Format("SkillToolTipDesc_0x%x_%d", skillId, gradeNumber).c_str());
    lua_pushnumber(m_state, weaponKind);
    // A failure leaves the interpreter's message, which the tooltip shows in place of the values.
    lua_pcall(m_state, 1, 1, 0);
    size_t length = 0;
    const char* text = lua_type(m_state, -1) == LUA_TSTRING || lua_type(m_state, -1) == LUA_TNUMBER
                           ? lua_tolstring(m_state, -1, &length)
                           : nullptr;
    // Copied before the stack is emptied, since Lua may then free the string. A result that is
    // neither string nor number becomes empty text.
    const std::string result = text ? std::string(text, length) : std::string();
    lua_settop(m_state, 0);
    AppendPieces(result, lines);
}

void CSkillTooltipScript::ClearRecords()
{
    m_current = nullptr;
    m_orphan.reset();
    m_records.clear();
}

void CSkillTooltipScript::Close()
{
    if (m_state)
        lua_close(m_state);
    // Nulling the state makes a second call harmless, such as the destructor's after an explicit
    // Close.
    m_state = nullptr;
    ClearRecords();
}

// "0x8602" and the decimal "34306" give the same id. "0x86G2" stops at the G and gives 0x86, and
// text without a leading number gives 0.
uint16_t ParseSkillTooltipId(std::string_view text)
{
    if (text.starts_with("0x"))
    {
        unsigned id = 0;
        for (const char c : text.substr(2, 4))
        {
            const int digit = HexDigit(c);
            if (digit < 0)
                break;
            id = id << 4 | static_cast<unsigned>(digit);
        }
        return static_cast<uint16_t>(id);
    }
    int value = 0;
    // from_chars does not skip blanks itself.
    const size_t start = text.find_first_not_of(" \t");
    if (start != std::string_view::npos)
        std::from_chars(text.data() + start, text.data() + text.size(), value);
    return static_cast<uint16_t>(value);
}

std::string ApplyDecimalMarker(std::string_view piece)
{
    if (piece.size() < 2 || piece[1] != '@')
        return std::string(piece);
    const char marker = piece[0];
    const int kept = marker >= '0' && marker <= '9' ? marker - '0' : 0;

    std::string out;
    out.reserve(piece.size());
    const std::string_view rest = piece.substr(2);
    for (size_t i = 0; i < rest.size(); ++i)
    {
        if (rest[i] != '.')
        {
            out += rest[i];
            continue;
        }
        if (kept > 0)
            out += '.';
        size_t digits = 0;
        while (i + 1 < rest.size() && rest[i + 1] >= '0' && rest[i + 1] <= '9')
        {
            // Surplus digits are stepped over as well, so the outer loop resumes after the whole
            // fraction.
            ++i;
            if (digits++ < static_cast<size_t>(kept))
                out += rest[i];
        }
    }
    return out;
}

void AppendPieces(std::string_view text, std::vector<std::string>& lines)
{
    for (const std::string_view piece : SplitLines(text))
        lines.push_back(ApplyDecimalMarker(piece));
}
