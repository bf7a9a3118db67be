#include "client/script/compiler/SymbolTable.h"

#include "client/script/Diagnostics.h"
#include "client/script/image/Abi.h"
#include "client/script/Messages.h"

#include <cstring>

namespace script
{

const Constant& CSymbolTable::AddConstant(std::string_view text, Type type)
{
    auto& index = m_constantIndex[static_cast<size_t>(type)];
    if (const auto found = index.find(text); found != index.end())
        return *found->second;

    Constant& constant = m_constants.emplace_back(Constant{std::string(text), type});
    if (type == Type::String)
    {
        constant.offset = m_constantSize;
        m_constantSize += static_cast<uint32_t>(text.size()) + 1;
    }
    index.emplace(constant.text, &constant);
    return constant;
}

void CSymbolTable::WriteConstants(std::span<uint8_t> area) const
{
    for (const Constant& constant : m_constants)
    {
        if (constant.type == Type::String)
            std::memcpy(&area[constant.offset], constant.text.c_str(), constant.text.size() + 1);
    }
}

const Variable* CSymbolTable::DeclareVariable(std::string_view name, Type type, int32_t count)
{
    Scope& scope = m_level == Level::Top ? m_topLevel : IsInBody() ? m_locals : m_parameters;
    if (scope.variables.contains(name))
        return nullptr;

    Variable& variable = m_variables.emplace_back(Variable{std::string(name), type, count});
    variable.inFrame = m_level != Level::Top;
    variable.offset = IsInBody() ? -(scope.size + variable.Size()) : scope.size;
    scope.size += variable.Size();
    scope.variables.emplace(variable.name, &variable);
    return &variable;
}

const Variable* CSymbolTable::DeclareArray(std::string_view name, int32_t count)
{
    return DeclareVariable(name, m_declarationType, count);
}

const Variable* CSymbolTable::Find(std::string_view name) const
{
    for (const Scope* scope : {&m_locals, &m_parameters, &m_topLevel})
    {
        if (const auto found = scope->variables.find(name); found != scope->variables.end())
            return found->second;
    }
    return nullptr;
}

uint32_t CSymbolTable::GetCurrentScopeSize() const
{
    return static_cast<uint32_t>((m_level == Level::Top ? m_topLevel : IsInBody() ? m_locals : m_parameters).size);
}

void CSymbolTable::BeginFunction()
{
    EndFunction(nullptr);
    m_level = Level::Parameters;
}

void CSymbolTable::SkipParameter()
{
    m_parameters.size += static_cast<int32_t>(kWordSize);
}

void CSymbolTable::BeginBody()
{
    // Arguments are pushed in source order, so the first one lies highest.
    for (auto& [name, parameter] : m_parameters.variables)
        parameter->offset = kLastArgumentOffset + m_parameters.size - parameter->Size() - parameter->offset;
    m_level = Level::Body;
}

void CSymbolTable::EndFunction(const Function* function)
{
    if (function)
        m_localSizes[function] = m_locals.size;
    m_parameters = {};
    m_locals = {};
    m_level = Level::Top;
}

int32_t CSymbolTable::GetLocalVarSize(const Function& function) const
{
    if (const auto found = m_localSizes.find(&function); found != m_localSizes.end())
        return found->second;

    ReportSystemError(message::kScopeNotFound);
    return 0;
}

const Function* CSymbolTable::DeclareFunction(bool defined, std::string_view name, Signature signature)
{
    Function* function = LookUpFunction(name, signature);
    if (!function)
    {
        function = &m_functions.emplace_back(Function{std::string(name), signature});
        m_functionIndex.emplace(function->name, function);
    }
    if (defined && function->defined)
        return nullptr;

    function->defined |= defined;
    return function;
}

const Function* CSymbolTable::FindFunction(std::string_view name, Signature signature) const
{
    return LookUpFunction(name, signature);
}

Function* CSymbolTable::LookUpFunction(std::string_view name, Signature signature) const
{
    for (auto [entry, end] = m_functionIndex.equal_range(name); entry != end; ++entry)
    {
        if (entry->second->signature.Matches(signature))
            return entry->second;
    }
    return nullptr;
}

} // namespace script
