#include "client/script/compiler/ParseContext.h"

#include "client/script/compiler/TypeRules.h"
#include "client/script/Diagnostics.h"
#include "client/script/image/Abi.h"
#include "client/script/Messages.h"

namespace script
{
namespace
{

// Both leave room: for the hidden variables, and for the frames of the callers.
constexpr uint32_t kMaxTopLevelSize = kMaxDataSize / 2;
constexpr uint32_t kMaxFrameSize = kStackSize / 2;

std::string ErrorAt(int line, const char* text)
{
    return "Error(line " + std::to_string(line) + ") : " + text;
}

/// The list holds either the arguments of a call or the parameters of a function.
Signature SignatureOf(int line, Type result, const Node* list, NodeKind listKind)
{
    std::array<Type, kMaxArguments> types = {};
    size_t count = 0;
    for (const Node* element : ListElements(list, listKind))
    {
        if (count == kMaxArguments)
            throw CFatalError(line, "a function takes at most 7 arguments");
        types[count++] = element->kind == TYPE_ARGUMENT_DECLARATION ? element->First().type : element->type;
    }
    return MakeSignature(result, types);
}

} // namespace

const Node* CParseContext::Add(Node node)
{
    if (!ApplyTypeRule(node))
    {
        // Scripts rely on the build going on after a mismatch in a node that names a symbol.
        if (!node.variable)
            throw CFatalError(node.line, message::kTypeMismatch);
        Report(ErrorAt(node.line, message::kTypeMismatch));
    }
    return &m_nodes.emplace_back(node);
}

const Node* CParseContext::MakeNode(int line, NodeKind kind, const Node* first, const Node* second, const Node* third)
{
    return Add({.line = line, .kind = kind, .children = {first, second, third}});
}

const Node* CParseContext::MakeVariableNode(int line, NodeKind kind, const Variable* variable, const Node* first,
                                            const Node* second)
{
    return Add({.line = line, .kind = kind, .children = {first, second}, .variable = variable});
}

const Node* CParseContext::MakeConstant(int line, std::string_view text, Type type)
{
    return Add({.line = line, .kind = TYPE_CONSTANT_EXPRESSION, .constant = &m_symbols.AddConstant(text, type)});
}

const Node* CParseContext::MakeSpecifier(int line, NodeKind kind)
{
    const Node* specifier = MakeNode(line, kind);
    if (kind != TYPE_SPECIFIER_VOID)
        m_symbols.SetDeclarationType(specifier->type);
    return specifier;
}

const Node* CParseContext::MakeErrorStatement(int line)
{
    // The error may have cut a function's heading short, whose scope must not swallow the declarations that follow.
    if (!m_symbols.IsInBody())
        m_symbols.EndFunction(nullptr);
    return MakeNode(line, TYPE_ERROR_STATEMENT);
}

const Node* CParseContext::MakeCall(int line, std::string_view name, const Node* arguments)
{
    const Signature signature = SignatureOf(line, Type::Void, arguments, TYPE_EXPRESSION_LIST);
    const Function* function = m_symbols.FindFunction(name, signature);
    if (!function)
        throw CFatalError(ErrorAt(line, message::kFunctionNotFound));
    return Add({.line = line, .kind = TYPE_FUNCTION_CALL, .children = {arguments}, .function = function});
}

const Variable* CParseContext::FindVariable(int line, std::string_view name) const
{
    const Variable* variable = m_symbols.Find(name);
    if (!variable)
        throw CFatalError(line, "undefined symbol : " + std::string(name));
    return variable;
}

const Variable* CParseContext::DeclareVariable(int line, std::string_view name, uint32_t count)
{
    const uint32_t limit = m_symbols.IsInBody() ? kMaxFrameSize : kMaxTopLevelSize;
    if (m_symbols.GetCurrentScopeSize() + uint64_t{std::max(count, 1u)} * kWordSize > limit)
        throw CFatalError(line, "no room for variable : " + std::string(name));

    const Variable* variable = m_symbols.DeclareArray(name, static_cast<int32_t>(count));
    if (!variable)
        throw CFatalError(line, message::kSymbolTaken + std::string(name));
    return variable;
}

const Node* CParseContext::DeclareArray(int line, std::string_view name, const Node* size, const Node* values)
{
    if (!size)
    {
        const auto count = static_cast<uint32_t>(ListElements(values, TYPE_INITIALIZER_LIST).size());
        return MakeVariableNode(line, TYPE_ARRAY_INITIALIZE, DeclareVariable(line, name, count), values);
    }

    const Variable* array = DeclareVariable(line, name, size->type == Type::Int ? size->constant->Value() : 0);
    return MakeVariableNode(line, values ? TYPE_ARRAY_INITIALIZE2 : TYPE_ARRAY_DECLARATION, array, size, values);
}

const Node* CParseContext::EndDeclaration(int line, const Node* specifier, const Node* declarators)
{
    m_symbols.SetDeclarationType(Type::Void);
    return MakeNode(line, TYPE_DECLARATION, specifier, declarators);
}

void CParseContext::BeginFunction(int line)
{
    if (m_symbols.IsInBody())
        throw CFatalError(line, "functions cannot be nested");
    m_symbols.BeginFunction();
}

const Node* CParseContext::EndFunction(const Node& specifier, std::string_view name, const Node* parameters,
                                       const Node* body)
{
    const int line = specifier.line;
    const Signature signature = SignatureOf(line, specifier.type, parameters, TYPE_ARGUMENT_DECLARATION_LIST);
    const Function* function = m_symbols.DeclareFunction(body != nullptr, name, signature);
    if (!function)
        throw CFatalError(line, message::kFunctionRedefined);

    m_symbols.SetDeclarationType(Type::Void);
    m_symbols.EndFunction(body ? function : nullptr);
    const NodeKind kind = body ? TYPE_FUNCTION_DEFINITION : TYPE_FUNCTION_DECLARATION;
    return Add({.line = line, .kind = kind, .children = {parameters, body}, .function = function});
}

} // namespace script
