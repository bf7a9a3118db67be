#include "client/script/compiler/Generator.h"

#include "client/script/Diagnostics.h"

namespace script
{
namespace
{

/// Keeps the recursion within the stack of the main thread.
constexpr int kMaxDepth = 2000;
constexpr int kPadding = 3;

} // namespace

CGenerator::CGenerator(CSymbolTable& symbols, CCodeList& code)
    : m_symbols(symbols), m_code(code), m_switchTemp(*symbols.DeclareVariable("<SwitchTempVar>", Type::Int, 1)),
      m_floatUnit(*symbols.DeclareVariable("<FloatUnit>", Type::Float, 1)),
      m_floatTemp(*symbols.DeclareVariable("<FloatTemp>", Type::Float, 2)),
      m_true(*symbols.DeclareVariable("<True>", Type::String, 1)),
      m_false(*symbols.DeclareVariable("<False>", Type::String, 1)),
      m_convBuffer(*symbols.DeclareVariable("<ConvBuffer>", Type::String, 1))
{
}

void CGenerator::GenerateProgram(const Node& program)
{
    Jumps returns;
    m_context = {.ops = &m_code.TopLevel(), .returns = &returns};

    for (int i = 0; i < kPadding; ++i)
        Add<COP_nop>();
    EnterFrame();
    Generate(program);
    Link(returns, Add<COP_jmpmark>());
    LeaveFrame();
    for (int i = 0; i < kPadding; ++i)
        Add<COP_int3>();

    m_context = {};
}

HiddenOffsets CGenerator::GetHiddenOffsets() const
{
    const auto offset = [](const Variable& variable) { return static_cast<uint32_t>(variable.offset); };
    return {offset(m_floatUnit), offset(m_true), offset(m_false), offset(m_convBuffer)};
}

void CGenerator::Generate(const Node& node, Register target)
{
    if (++m_depth > kMaxDepth)
        throw CFatalError(node.line, "statement nested too deeply");
    Dispatch(node, target);
    --m_depth;
}

void CGenerator::Dispatch(const Node& node, Register target)
{
    switch (node.kind)
    {
    case TYPE_STATEMENT_LIST:
    case TYPE_DECLARATOR_LIST:
    case TYPE_EXPRESSION_LIST:
        return GenerateList(node, target);
    case TYPE_EXPRESSION:
    case TYPE_DEFAULT:
        return Generate(node.First(), target);
    case TYPE_ERROR_STATEMENT:
        throw CFatalError(node.line, "Error Statement");

    case TYPE_IF_STATEMENT:
    case TYPE_IF_ELSE_STATEMENT:
        return If(node);
    case TYPE_SWITCH_STATEMENT:
        return Switch(node);
    case TYPE_FOR_STATEMENT:
        return For(node);
    case TYPE_WHILE_STATEMENT:
        return While(node);
    case TYPE_BREAK_STATEMENT:
        return JumpLater(m_context.breaks);
    case TYPE_CONTINUE_STATEMENT:
        return JumpLater(m_context.continues);
    case TYPE_RETURN_STATEMENT:
        return Return(node);

    case TYPE_DECLARATION:
        return Generate(node.Second(), target);
    case TYPE_NORMAL_DECLARATION:
    case TYPE_INIT_DECLARATION:
    case TYPE_ARRAY_INITIALIZE:
        return Initialize(*node.variable, node.children[0]);
    case TYPE_ARRAY_INITIALIZE2:
        return Initialize(*node.variable, node.children[1]);

    case TYPE_FUNCTION_DECLARATION:
        return Stub(*node.function, node.line);
    case TYPE_FUNCTION_DEFINITION:
        return Definition(node);
    case TYPE_FUNCTION_CALL:
        return Call(node, target);

    case TYPE_CONSTANT_EXPRESSION:
        if (target != NONE)
            Add<COP_mov>(target, *node.constant);
        return;
    case TYPE_VARIABLE:
        return LoadResult(target, *node.variable);
    case TYPE_ARRAY_INDEXING:
        return Indexing(node, target);

    case TYPE_ASSIGNMENT_EXPESSION:
        return Assignment(node, target);
    case TYPE_COMPOUND_ADDITION:
        return node.type == Type::String ? AppendText(node, target) : CompoundAssignment(node, target);
    case TYPE_COMPOUND_SUBTRACTION:
    case TYPE_COMPOUND_MULTIPLICATION:
    case TYPE_COMPOUND_DIVISION:
    case TYPE_COMPOUND_REMINDER:
        return CompoundAssignment(node, target);
    case TYPE_PREFIXINCREMENT:
    case TYPE_PREFIXDECREMENT:
    case TYPE_POSTFIXINCREMENT:
    case TYPE_POSTFIXDECREMENT:
        return Step(node, target);

    case TYPE_OR_EXPRESSION:
    case TYPE_AND_EXPRESSION:
        return Logic(node, target);
    case TYPE_NOT_EXPRESSION:
        return Not(node, target);
    case TYPE_EQUALITY_EXPRESSION:
    case TYPE_NOTEQAUL_EXPRESSION:
        return Equality(node, target);
    case TYPE_LESSTHAN_EXPRESSION:
    case TYPE_MORETHAN_EXPRESSION:
    case TYPE_LESSTHANOREQUAL_EXPRESSION:
    case TYPE_MORETHANOREQUAL_EXPRESSION:
        return Relation(node, target);

    case TYPE_ADDITION_EXPRESSION:
        // Two bools pass the type rule too, and are joined as texts.
        if (node.type != Type::Int && node.type != Type::Float)
            return Concatenation(node, target);
        [[fallthrough]];
    case TYPE_SUBTRACTION_EXPRESSION:
    case TYPE_MULTIPLICATION_EXPRESSION:
    case TYPE_DIVISION_EXPRESSION:
    case TYPE_REMINDER_EXPRESSION:
        return Arithmetic(node, target);

    default:
        // The other kinds have no code, or are walked by the statement to which they belong.
        return;
    }
}

void CGenerator::GenerateList(const Node& list, Register target)
{
    for (const Node* element : ListElements(&list, list.kind))
        Generate(*element, target);
}

void CGenerator::MoveResult(Register target, Register source)
{
    if (target != NONE && target != source)
        Add<COP_mov>(target, source);
}

void CGenerator::LoadResult(Register target, const Variable& source)
{
    if (target != NONE)
        Add<COP_mov>(target, source);
}

} // namespace script
