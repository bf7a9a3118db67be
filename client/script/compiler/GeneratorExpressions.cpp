#include "client/script/compiler/Generator.h"

#include <algorithm>

namespace script
{
namespace
{

/// The operator of an arithmetic expression or a compound assignment. A remainder is a division.
FloatOperation OperationOf(NodeKind kind)
{
    switch (kind)
    {
    case TYPE_ADDITION_EXPRESSION:
    case TYPE_COMPOUND_ADDITION:
        return FloatOperation::Add;
    case TYPE_SUBTRACTION_EXPRESSION:
    case TYPE_COMPOUND_SUBTRACTION:
        return FloatOperation::Subtract;
    case TYPE_MULTIPLICATION_EXPRESSION:
    case TYPE_COMPOUND_MULTIPLICATION:
        return FloatOperation::Multiply;
    default:
        return FloatOperation::Divide;
    }
}

struct RelationRule
{
    NodeKind kind;
    Condition ofInts;
    /// Floats are related by testing these bits of the status word.
    uint8_t statusMask;
    Condition ofStatus;
};

constexpr RelationRule kRelations[] = {
    {TYPE_LESSTHAN_EXPRESSION, Condition::L, kFloatBelow, Condition::NE},
    {TYPE_MORETHAN_EXPRESSION, Condition::G, kFloatBelow | kFloatEqual, Condition::E},
    {TYPE_LESSTHANOREQUAL_EXPRESSION, Condition::LE, kFloatBelow | kFloatEqual, Condition::NE},
    {TYPE_MORETHANOREQUAL_EXPRESSION, Condition::GE, kFloatBelow, Condition::E},
};

} // namespace

bool CGenerator::IsSimple(const Node& node)
{
    return node.kind == TYPE_CONSTANT_EXPRESSION || node.kind == TYPE_VARIABLE;
}

void CGenerator::GenerateKeeping(const Node& node, Register target, Register kept)
{
    if (IsSimple(node))
        return Generate(node, target);

    Add<COP_push>(kept);
    Generate(node, target);
    Add<COP_pop>(kept);
}

void CGenerator::Operands(const Node& node, Register left, Register right)
{
    Generate(node.First(), left);
    GenerateKeeping(node.Second(), right, left);
}

void CGenerator::Assignment(const Node& node, Register target)
{
    if (node.type == Type::String)
    {
        GenerateText(node.First(), ECX);
        CopyText();
        return ReplaceText(*node.variable, target);
    }

    Generate(node.First(), ECX);
    Add<COP_mov>(*node.variable, ECX);
    MoveResult(target, ECX);
}

void CGenerator::CompoundAssignment(const Node& node, Register target)
{
    const Variable& variable = *node.variable;
    const FloatOperation operation = OperationOf(node.kind);
    Generate(node.First(), ECX);

    if (node.type == Type::Float)
    {
        Add<COP_fld>(variable);
        Add<COP_mov>(m_floatTemp, ECX);
        Add<COP_float>(operation, m_floatTemp);
        Add<COP_fstp>(variable);
        return LoadResult(target, variable);
    }

    const Register left = operation == FloatOperation::Divide ? EAX : EDX;
    Add<COP_mov>(left, variable);
    const Register result = IntegerOperation(node, left, ECX, node.First());
    Add<COP_mov>(variable, result);
    MoveResult(target, result);
}

void CGenerator::Step(const Node& node, Register target)
{
    const Variable& variable = *node.variable;
    const bool up = node.kind == TYPE_PREFIXINCREMENT || node.kind == TYPE_POSTFIXINCREMENT;
    const bool postfix = node.kind == TYPE_POSTFIXINCREMENT || node.kind == TYPE_POSTFIXDECREMENT;
    const auto stepIn = [&](Register scratch) {
        Add<COP_mov>(scratch, variable);
        if (up)
            Add<COP_add>(scratch, 1);
        else
            Add<COP_sub>(scratch, 1);
        Add<COP_mov>(variable, scratch);
    };

    if (postfix)
        LoadResult(target, variable);

    if (node.type == Type::Float)
    {
        Add<COP_fld>(variable);
        Add<COP_float>(up ? FloatOperation::Add : FloatOperation::Subtract, m_floatUnit);
        Add<COP_fstp>(variable);
        LoadResult(postfix ? NONE : target, variable);
    }
    else if (postfix)
    {
        Add<COP_push>(ESI);
        stepIn(ESI);
        Add<COP_pop>(ESI);
    }
    else
    {
        stepIn(ECX);
        MoveResult(target, ECX);
    }
}

void CGenerator::Arithmetic(const Node& node, Register target)
{
    const FloatOperation operation = OperationOf(node.kind);
    const Register left = operation == FloatOperation::Divide ? EAX : ECX;
    const Register right = operation == FloatOperation::Divide ? ECX : EDX;
    Operands(node, left, right);

    if (node.type != Type::Float)
        return MoveResult(target, IntegerOperation(node, left, right, node.Second()));

    FloatOperands(operation, left, right);
    Add<COP_fstp>(m_floatTemp);
    LoadResult(target, m_floatTemp);
}

/// Returns the register that holds the result. A division takes EAX and ECX.
Register CGenerator::IntegerOperation(const Node& node, Register left, Register right, const Node& rightNode)
{
    switch (OperationOf(node.kind))
    {
    case FloatOperation::Add:
        Add<COP_add>(left, right);
        return left;
    case FloatOperation::Subtract:
        Add<COP_sub>(left, right);
        return left;
    case FloatOperation::Multiply:
        Add<COP_imul>(left, right);
        return left;
    default:
        GuardDivision(rightNode, node.line);
        Add<COP_idiv>(right);
        return node.kind == TYPE_REMINDER_EXPRESSION || node.kind == TYPE_COMPOUND_REMINDER ? EDX : EAX;
    }
}

/// The processor traps on a divisor of zero, and on the lowest int divided by -1.
void CGenerator::GuardDivision(const Node& divisor, int line)
{
    if (divisor.constant && static_cast<int32_t>(divisor.constant->Value()) > 0)
        return;

    Add<COP_cmp>(ECX, 0);
    Require(Condition::NE, Fault::DivisionByZero, line);

    Add<COP_cmp>(ECX, -1);
    CJump& harmless = Add<COP_jcc>(Condition::NE);
    Add<COP_mov>(EDX, INT32_MIN);
    Add<COP_cmp>(EAX, EDX);
    Require(Condition::NE, Fault::DivisionOverflow, line);
    Add<COP_jmpmark>(harmless);
}

void CGenerator::FloatOperands(FloatOperation operation, Register left, Register right)
{
    Add<COP_mov>(m_floatTemp, left);
    Add<COP_fld>(m_floatTemp);
    Add<COP_mov>(m_floatTemp, right);
    Add<COP_float>(operation, m_floatTemp);
}

/// Floats compare by their bit patterns.
void CGenerator::Equality(const Node& node, Register target)
{
    Operands(node, ECX, EDX);
    if (node.First().type == Type::String)
    {
        Add<COP_strcmp>(ECX, EDX);
        Add<COP_cmp>(EAX, 0);
    }
    else
        Add<COP_cmp>(ECX, EDX);
    SetResult(node.kind == TYPE_EQUALITY_EXPRESSION ? Condition::E : Condition::NE, target);
}

void CGenerator::Relation(const Node& node, Register target)
{
    const RelationRule& rule = *std::ranges::find(kRelations, node.kind, &RelationRule::kind);
    Operands(node, ECX, EDX);
    if (node.First().type != Type::Float)
    {
        Add<COP_cmp>(ECX, EDX);
        return SetResult(rule.ofInts, target);
    }

    FloatOperands(FloatOperation::CompareAndPop, ECX, EDX);
    Add<COP_fnstsw>();
    Add<COP_test>(rule.statusMask);
    SetResult(rule.ofStatus, target);
}

void CGenerator::Not(const Node& node, Register target)
{
    Generate(node.First(), ECX);
    Add<COP_cmp>(ECX, 0);
    SetResult(Condition::E, target);
}

void CGenerator::Logic(const Node& node, Register target)
{
    // The first operand that has this value decides, and is the result.
    const int32_t deciding = node.kind == TYPE_OR_EXPRESSION ? 1 : 0;
    const auto test = [&](const Node& operand, Register reg) -> CJump& {
        Generate(operand, reg);
        Add<COP_cmp>(reg, deciding);
        return Add<COP_jcc>(Condition::E);
    };
    const auto yield = [&](int32_t result) {
        if (target != NONE)
            Add<COP_mov>(target, result);
    };

    CJump& leftDecides = test(node.First(), ECX);
    CJump& rightDecides = test(node.Second(), EDX);
    yield(1 - deciding);
    CJump& toEnd = Add<COP_jmp>();
    Add<COP_jmpmark>(leftDecides);
    Add<COP_jmpmark>(rightDecides);
    yield(deciding);
    Add<COP_jmpmark>(toEnd);
}

void CGenerator::SetResult(Condition condition, Register target)
{
    if (target != NONE)
        Add<COP_setcc>(condition, target);
}

void CGenerator::Indexing(const Node& node, Register target)
{
    const Register index = target == ECX ? EDX : ECX;
    Add<COP_push>(ESI);
    Generate(node.First(), index);

    Add<COP_cmp>(index, 0);
    Require(Condition::GE, Fault::IndexOutOfRange, node.line);
    Add<COP_mov>(ESI, node.variable->count);
    Add<COP_cmp>(index, ESI);
    Require(Condition::L, Fault::IndexOutOfRange, node.line);

    if (target != NONE)
        Add<COP_mov>(target, *node.variable, index);
    Add<COP_pop>(ESI);
}

} // namespace script
