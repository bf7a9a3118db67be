#pragma once

#include "client/script/compiler/Node.h"
#include "client/script/compiler/SymbolTable.h"

#include <deque>
#include <string_view>

namespace script
{

/// Owns the syntax tree and the symbols of one compilation, and carries out the actions of the grammar.
/// An action throws CFatalError when the script cannot be built.
class CParseContext
{
public:
    CSymbolTable& Symbols() { return m_symbols; }
    /// Null until a parse has reached the end of its source.
    const Node* Program() const { return m_program; }
    void SetProgram(const Node* program) { m_program = program; }

    const Node* MakeNode(int line, NodeKind kind, const Node* first = nullptr, const Node* second = nullptr,
                         const Node* third = nullptr);
    const Node* MakeVariableNode(int line, NodeKind kind, const Variable* variable, const Node* first = nullptr,
                                 const Node* second = nullptr);
    const Node* MakeConstant(int line, std::string_view text, Type type);
    const Node* MakeSpecifier(int line, NodeKind kind);
    const Node* MakeErrorStatement(int line);
    const Node* MakeCall(int line, std::string_view name, const Node* arguments);

    const Variable* FindVariable(int line, std::string_view name) const;
    const Variable* DeclareVariable(int line, std::string_view name, uint32_t count = 1);
    /// Either the size or the values may be missing.
    const Node* DeclareArray(int line, std::string_view name, const Node* size, const Node* values);
    const Node* EndDeclaration(int line, const Node* specifier, const Node* declarators);

    void BeginFunction(int line);
    /// Without a body, the function is a native one.
    const Node* EndFunction(const Node& specifier, std::string_view name, const Node* parameters, const Node* body);

private:
    const Node* Add(Node node);

    CSymbolTable m_symbols;
    std::deque<Node> m_nodes;
    const Node* m_program = nullptr;
};

/// Parses a source into the context. Syntax errors go to the error handler.
void ScriptParse(CParseContext& context, std::string_view source);

} // namespace script
