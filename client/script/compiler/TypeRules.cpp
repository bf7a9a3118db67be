#include "client/script/compiler/TypeRules.h"

#include <algorithm>

namespace script
{
namespace
{

struct Verdict
{
    Type type = Type::Void;
    bool valid = true;
};

bool IsNumber(Type type)
{
    return type == Type::Int || type == Type::Float;
}

/// Text joins with any value; other values only meet their own type.
Verdict Addition(Type left, Type right)
{
    if (left == Type::String || right == Type::String)
        return {Type::String, left != Type::Void && right != Type::Void};
    return {left, left == right};
}

/// Only the elements of a string array are converted, so those of any other must all have its type.
bool InitializerFits(Type arrayType, const Node& values)
{
    const auto fits = [&](const Node* value) { return arrayType == Type::String || value->type == arrayType; };
    return values.type == arrayType && std::ranges::all_of(ListElements(&values, TYPE_INITIALIZER_LIST), fits);
}

Verdict Judge(const Node& node)
{
    using enum Type;
    const Type first = node.children[0] ? node.First().type : Void;
    const Type second = node.children[1] ? node.Second().type : Void;
    const Type own = node.variable ? node.variable->type : Void;

    switch (node.kind)
    {
    case TYPE_EXPRESSION:
        return {first};
    case TYPE_SWITCH_STATEMENT:
    case TYPE_CASE_ONE:
        return {Void, first == Int};

    case TYPE_SPECIFIER_INT:
        return {Int};
    case TYPE_SPECIFIER_FLOAT:
        return {Float};
    case TYPE_SPECIFIER_BOOL:
        return {Bool};
    case TYPE_SPECIFIER_STRING:
        return {String};

    case TYPE_VARIABLE:
    case TYPE_NORMAL_DECLARATION:
        return {own};
    case TYPE_CONSTANT_EXPRESSION:
        return {node.constant->type};
    case TYPE_FUNCTION_CALL:
        return {node.function->signature.Result()};

    case TYPE_DECLARATOR_LIST:
        return {first, first == second};
    case TYPE_INIT_DECLARATION:
    case TYPE_ASSIGNMENT_EXPESSION:
        return {own, own != Void && (first == own || own == String)};
    case TYPE_ARRAY_INITIALIZE:
        return {own, InitializerFits(own, node.First())};
    case TYPE_ARRAY_INITIALIZE2:
        return {own, first == Int && InitializerFits(own, node.Second())};
    case TYPE_ARRAY_DECLARATION:
    case TYPE_ARRAY_INDEXING:
        return {own, first == Int};
    case TYPE_INITIALIZER_LIST:
        return first == String || second == String ? Addition(first, second) : Verdict{first};

    case TYPE_OR_EXPRESSION:
    case TYPE_AND_EXPRESSION:
        return {Bool, first == Bool && second == Bool};
    case TYPE_NOT_EXPRESSION:
        return {Bool, first == Bool};
    case TYPE_EQUALITY_EXPRESSION:
    case TYPE_NOTEQAUL_EXPRESSION:
        return {Bool, first == second && first != Void};
    case TYPE_LESSTHAN_EXPRESSION:
    case TYPE_MORETHAN_EXPRESSION:
    case TYPE_LESSTHANOREQUAL_EXPRESSION:
    case TYPE_MORETHANOREQUAL_EXPRESSION:
        return {Bool, first == second && IsNumber(first)};

    case TYPE_ADDITION_EXPRESSION:
        return Addition(first, second);
    case TYPE_SUBTRACTION_EXPRESSION:
    case TYPE_MULTIPLICATION_EXPRESSION:
    case TYPE_DIVISION_EXPRESSION:
        return {first, first == second && IsNumber(first)};
    case TYPE_REMINDER_EXPRESSION:
        return {Int, first == Int && second == Int};

    case TYPE_COMPOUND_ADDITION:
        return {own, own == String ? first != Void : IsNumber(own) && first == own};
    case TYPE_COMPOUND_SUBTRACTION:
    case TYPE_COMPOUND_MULTIPLICATION:
    case TYPE_COMPOUND_DIVISION:
        return {own, IsNumber(own) && first == own};
    case TYPE_COMPOUND_REMINDER:
        return {Int, own == Int && first == Int};
    case TYPE_PREFIXINCREMENT:
    case TYPE_PREFIXDECREMENT:
    case TYPE_POSTFIXINCREMENT:
    case TYPE_POSTFIXDECREMENT:
        return {own, IsNumber(own)};

    default:
        return {};
    }
}

} // namespace

bool ApplyTypeRule(Node& node)
{
    const Verdict verdict = Judge(node);
    node.type = verdict.type;
    return verdict.valid;
}

} // namespace script
