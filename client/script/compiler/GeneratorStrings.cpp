#include "client/script/compiler/Generator.h"

namespace script
{

void CGenerator::GenerateText(const Node& node, Register target)
{
    Generate(node, target);
    ConvertToText(target, node.type);
}

/// The text of a number lies in the shared conversion buffer, until the next conversion.
void CGenerator::ConvertToText(Register reg, Type type)
{
    if (type == Type::Bool)
    {
        Add<COP_cmp>(reg, 0);
        CJump& toFalse = Add<COP_jcc>(Condition::E);
        Add<COP_mov>(reg, m_true);
        CJump& toEnd = Add<COP_jmp>();
        Add<COP_jmpmark>(toFalse);
        Add<COP_mov>(reg, m_false);
        Add<COP_jmpmark>(toEnd);
    }
    else if (type == Type::Int)
    {
        Add<COP_itoa>(reg, m_convBuffer);
        Add<COP_mov>(reg, m_convBuffer);
    }
    else if (type == Type::Float)
    {
        Add<COP_mov>(m_floatTemp, reg);
        Add<COP_fld>(m_floatTemp);
        Add<COP_fstp>(m_floatTemp, /*asDouble=*/true);
        Add<COP_ftoa>(reg, m_floatTemp, m_convBuffer);
        Add<COP_mov>(reg, m_convBuffer);
    }
}

/// Leaves a new copy of the text at ECX in EAX.
void CGenerator::CopyText()
{
    Add<COP_strlen>(ECX);
    Add<COP_push>(ECX);
    Add<COP_add>(EAX, 1);
    Add<COP_malloc>(EAX);
    Add<COP_pop>(ECX);
    Add<COP_strcpy>(EAX, ECX);
}

/// Gives the variable the finished text in EAX. Only now is the old one freed, since the new one may be made from it.
void CGenerator::ReplaceText(const Variable& variable, Register target)
{
    Add<COP_push>(EAX);
    Add<COP_free>(variable);
    Add<COP_pop>(EAX);
    Add<COP_mov>(variable, EAX);
    MoveResult(target, EAX);
}

void CGenerator::AppendText(const Node& node, Register target)
{
    // The variable is measured after the value is computed, which may change it.
    const Variable& variable = *node.variable;
    GenerateText(node.First(), ECX);
    Add<COP_strlen>(variable);
    Add<COP_mov>(EBX, EAX);

    Add<COP_strlen>(ECX);
    Add<COP_push>(ECX);
    Add<COP_add>(EAX, EBX);
    Add<COP_add>(EAX, 1);
    Add<COP_malloc>(EAX);
    Add<COP_strcpy>(EAX, variable);

    Add<COP_pop>(ECX);
    Add<COP_push>(EAX);
    Add<COP_add>(EAX, EBX);
    Add<COP_strcpy>(EAX, ECX);
    Add<COP_pop>(EAX);
    ReplaceText(variable, target);
}

void CGenerator::Concatenation(const Node& node, Register target)
{
    const Node& left = node.First();
    const Node& right = node.Second();
    Add<COP_push>(ESI);

    GenerateText(left, EAX);
    // The right operand may reuse the conversion buffer, or assign to the variable that the left text belongs to.
    const bool leftIsStable =
        left.type == Type::String && (left.kind == TYPE_CONSTANT_EXPRESSION || left.kind == TYPE_ADDITION_EXPRESSION);
    if (!leftIsStable && !IsSimple(right))
    {
        Add<COP_mov>(ECX, EAX);
        CopyText();
    }
    Add<COP_push>(EAX);
    Add<COP_strlen>(EAX);
    Add<COP_mov>(EDI, EAX);

    GenerateKeeping(right, EBX, EDI);
    ConvertToText(EBX, right.type);
    Add<COP_strlen>(EBX);
    Add<COP_add>(EAX, EDI);
    Add<COP_add>(EAX, 1);
    Add<COP_malloc>(EAX);

    Add<COP_pop>(ESI);
    Add<COP_strcpy>(EAX, ESI);
    Add<COP_mov>(ESI, EAX);
    Add<COP_add>(EAX, EDI);
    Add<COP_strcpy>(EAX, EBX);

    MoveResult(target, ESI);
    Add<COP_pop>(ESI);
}

} // namespace script
