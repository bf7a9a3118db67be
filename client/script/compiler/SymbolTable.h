#pragma once

#include "client/script/compiler/Symbols.h"

#include <array>
#include <deque>
#include <map>
#include <span>
#include <string_view>
#include <unordered_map>

namespace script
{

/// Everything that one compilation knows by name, with the layout of the data area, the constant area and the frames.
/// The records stay in place for the life of the table.
class CSymbolTable
{
public:
    const Constant& AddConstant(std::string_view text, Type type);
    uint32_t GetConstantSize() const { return m_constantSize; }
    void WriteConstants(std::span<uint8_t> area) const;

    /// Declares in the current scope; null when that already holds the name.
    const Variable* DeclareVariable(std::string_view name, Type type, int32_t count);
    const Variable* DeclareArray(std::string_view name, int32_t count);
    /// A local hides a parameter, and both hide a top-level variable.
    const Variable* Find(std::string_view name) const;
    uint32_t GetDataSize() const { return static_cast<uint32_t>(m_topLevel.size); }
    /// The bytes taken by the scope that receives declarations.
    uint32_t GetCurrentScopeSize() const;

    /// The type named by the last type keyword.
    Type GetDeclarationType() const { return m_declarationType; }
    void SetDeclarationType(Type type) { m_declarationType = type; }

    /// Opens the scope of a function's parameters.
    void BeginFunction();
    /// Counts a parameter that has no name.
    void SkipParameter();
    /// Places the parameters where the caller leaves the arguments, and opens the scope of the locals.
    void BeginBody();
    /// Returns to the top level. Without a function, the scope belonged to a declaration and is forgotten.
    void EndFunction(const Function* function);
    bool IsInBody() const { return m_level == Level::Body; }
    int32_t GetLocalVarSize(const Function& function) const;

    /// Null when a function that is already defined is defined again.
    const Function* DeclareFunction(bool defined, std::string_view name, Signature signature);
    const Function* FindFunction(std::string_view name, Signature signature) const;

private:
    enum class Level
    {
        Top,
        Parameters,
        Body,
    };

    struct Scope
    {
        std::unordered_map<std::string_view, Variable*> variables;
        int32_t size = 0;
    };

    Function* LookUpFunction(std::string_view name, Signature signature) const;

    std::deque<Constant> m_constants;
    std::deque<Variable> m_variables;
    std::deque<Function> m_functions;

    /// One index for each type. The keys of all indexes are views of the records' own names.
    std::array<std::unordered_map<std::string_view, const Constant*>, 5> m_constantIndex;
    std::multimap<std::string_view, Function*> m_functionIndex;
    std::unordered_map<const Function*, int32_t> m_localSizes;
    Scope m_topLevel;
    Scope m_parameters;
    Scope m_locals;

    Level m_level = Level::Top;
    Type m_declarationType = Type::Void;
    uint32_t m_constantSize = 0;
};

} // namespace script
