/*
 * Maps names to integer ids and back. A table takes a number when it is built and puts it in the
 * low 14 bits of its ids, with the name's place in its list above them. `Intern` adds a name that
 * is new, `Find` only looks, and `GetName` compares the table number before it trusts the place.
 */
#include "client/engine/character/core/NameTable.h"

#include "common/base/Text.h"

#include <algorithm>

namespace
{
constexpr int kLastTableNumber = 1023;
constexpr int kSerialShift = 14;
constexpr Y3DId kTableMask = 0x3FFF;

int g_lastTableNumber = 0;

int NextTableNumber()
{
    // Skips 0 on wrapping: after 1023 comes 1, so a 1024th table would share its number with the
    // first.
    g_lastTableNumber = g_lastTableNumber >= kLastTableNumber ? 1 : g_lastTableNumber + 1;
    return g_lastTableNumber;
}
} // namespace

size_t CY3DNameTable::CaseHash::operator()(std::string_view name) const
{
    // FNV-1a over the lower-case letters.
    uint64_t hash = 14695981039346656037ull;
    // Must fold letters just as `CaseEqual` does, or two spellings of one name could get two ids.
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(ToLower(c))) * 1099511628211ull;
    return static_cast<size_t>(hash);
}

bool CY3DNameTable::CaseEqual::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

CY3DNameTable::CY3DNameTable() : m_number(NextTableNumber()) {}

Y3DId CY3DNameTable::Intern(std::string_view name)
{
    if (const auto found = m_ids.find(name); found != m_ids.end())
        return found->second;

    m_names.emplace_back(name);
    // The name is appended first, so serials start at 1. The first name of table 5 gets 1 << 14 |
    // 5 = 16389.
    const Y3DId id =
        (m_number & kTableMask) | static_cast<Y3DId>(static_cast<uint32_t>(m_names.size()) << kSerialShift);
    m_ids.emplace(name, id);
    return id;
}

Y3DId CY3DNameTable::Find(std::string_view name) const
{
    const auto found = m_ids.find(name);
    return found == m_ids.end() ? kNullId : found->second;
}

const std::string& CY3DNameTable::GetName(Y3DId id) const
{
    static const std::string kNone;
    if ((id & kTableMask) != (m_number & kTableMask))
        return kNone;
    // Shifted as unsigned, so that a serial reaching the sign bit does not turn negative.
    const uint32_t serial = static_cast<uint32_t>(id) >> kSerialShift;
    return serial >= 1 && serial <= m_names.size() ? m_names[serial - 1] : kNone;
}

CY3DNameTables& Y3DNames()
{
    static CY3DNameTables tables;
    return tables;
}

namespace
{
// Built before the program's main code, so that the nine tables take the numbers 1 to 9.
[[maybe_unused]] const CY3DNameTables& g_builtAtStart = Y3DNames();
} // namespace
