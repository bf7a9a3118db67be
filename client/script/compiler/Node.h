#pragma once

#include "client/script/compiler/Symbols.h"

#include <array>
#include <vector>

namespace script
{

enum NodeKind : uint8_t
{
    TYPE_STATEMENT_LIST,
    TYPE_EMPTY_STATEMENT,
    TYPE_ERROR_STATEMENT,
    TYPE_EXPRESSION,
    TYPE_IF_STATEMENT,
    TYPE_IF_ELSE_STATEMENT,
    TYPE_SWITCH_STATEMENT,
    TYPE_SWITCH_CASES,
    TYPE_CASE_ONE,
    TYPE_DEFAULT,
    TYPE_FOR_STATEMENT,
    TYPE_WHILE_STATEMENT,
    TYPE_FOR_EXPRESSION,
    TYPE_BREAK_STATEMENT,
    TYPE_CONTINUE_STATEMENT,
    TYPE_RETURN_STATEMENT,
    TYPE_DECLARATION,
    TYPE_SPECIFIER_VOID,
    TYPE_SPECIFIER_INT,
    TYPE_SPECIFIER_FLOAT,
    TYPE_SPECIFIER_BOOL,
    TYPE_SPECIFIER_STRING,
    TYPE_VARIABLE,
    TYPE_DECLARATOR_LIST,
    TYPE_INIT_DECLARATION,
    TYPE_NORMAL_DECLARATION,
    TYPE_ARRAY_INITIALIZE,
    TYPE_ARRAY_INITIALIZE2,
    TYPE_ARRAY_DECLARATION,
    TYPE_FUNCTION_DECLARATION,
    TYPE_INITIALIZER_LIST,
    TYPE_ARGUMENT_DECLARATION_LIST,
    TYPE_ARGUMENT_DECLARATION,
    TYPE_FUNCTION_DEFINITION,
    TYPE_CONSTANT_EXPRESSION,
    TYPE_EXPRESSION_LIST,
    TYPE_ASSIGNMENT_EXPESSION,
    TYPE_OR_EXPRESSION,
    TYPE_AND_EXPRESSION,
    TYPE_NOT_EXPRESSION,
    TYPE_EQUALITY_EXPRESSION,
    TYPE_NOTEQAUL_EXPRESSION,
    TYPE_LESSTHAN_EXPRESSION,
    TYPE_MORETHAN_EXPRESSION,
    TYPE_LESSTHANOREQUAL_EXPRESSION,
    TYPE_MORETHANOREQUAL_EXPRESSION,
    TYPE_ADDITION_EXPRESSION,
    TYPE_SUBTRACTION_EXPRESSION,
    TYPE_MULTIPLICATION_EXPRESSION,
    TYPE_DIVISION_EXPRESSION,
    TYPE_REMINDER_EXPRESSION,
    TYPE_COMPOUND_ADDITION,
    TYPE_COMPOUND_SUBTRACTION,
    TYPE_COMPOUND_MULTIPLICATION,
    TYPE_COMPOUND_DIVISION,
    TYPE_COMPOUND_REMINDER,
    TYPE_PREFIXINCREMENT,
    TYPE_PREFIXDECREMENT,
    TYPE_ARRAY_INDEXING,
    TYPE_FUNCTION_CALL,
    TYPE_POSTFIXINCREMENT,
    TYPE_POSTFIXDECREMENT,
};

/// A node of the syntax tree, owned by the parse context. Grammar.y shows the children of each kind.
struct Node
{
    /// Of the construct's first token.
    int line = 0;
    NodeKind kind = TYPE_EMPTY_STATEMENT;
    Type type = Type::Void;
    std::array<const Node*, 3> children = {};
    /// At most one of the three symbols is set.
    const Variable* variable = nullptr;
    const Constant* constant = nullptr;
    const Function* function = nullptr;

    const Node& First() const { return *children[0]; }
    const Node& Second() const { return *children[1]; }
    const Node& Third() const { return *children[2]; }
};

/// The elements of a chain of `listKind` nodes in source order. Any other node is a list of one, and null is empty.
/// Lists can be as long as the script, so nothing walks them by recursion.
std::vector<const Node*> ListElements(const Node* list, NodeKind listKind);

} // namespace script
