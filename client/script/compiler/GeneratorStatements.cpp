#include "client/script/compiler/Generator.h"

#include <utility>

namespace script
{

/// A break or continue with nothing to leave does nothing.
void CGenerator::JumpLater(Jumps* jumps)
{
    if (jumps)
        jumps->push_back(&Add<COP_jmp>());
    else
        Add<COP_nop>();
}

void CGenerator::Link(const Jumps& jumps, const COP_jmpmark& mark)
{
    for (CJump* jump : jumps)
        jump->SetTarget(mark);
}

CJump& CGenerator::JumpUnless(const Node& condition)
{
    Generate(condition, ECX);
    Add<COP_cmp>(ECX, 0);
    return Add<COP_jcc>(Condition::E);
}

void CGenerator::If(const Node& node)
{
    CJump* toEnd = &JumpUnless(node.First());
    Generate(node.Second());
    if (node.kind == TYPE_IF_ELSE_STATEMENT)
    {
        CJump* toElse = std::exchange(toEnd, &Add<COP_jmp>());
        Add<COP_jmpmark>(*toElse);
        Generate(node.Third());
    }
    Add<COP_jmpmark>(*toEnd);
}

void CGenerator::While(const Node& node)
{
    const COP_jmpmark& top = Add<COP_jmpmark>();
    LoopBody(node.Second(), top, {&JumpUnless(node.First())});
}

void CGenerator::For(const Node& node)
{
    const auto [start, condition, step] = node.First().children;
    Generate(*start);
    CJump& toCondition = Add<COP_jmp>();

    const COP_jmpmark& repeat = Add<COP_jmpmark>();
    if (step)
        Generate(*step);

    Add<COP_jmpmark>(toCondition);
    LoopBody(node.Second(), repeat, condition ? Jumps{&JumpUnless(*condition)} : Jumps());
}

/// `breaks` holds the jump that the loop's condition takes when it fails.
void CGenerator::LoopBody(const Node& body, const COP_jmpmark& repeat, Jumps breaks)
{
    Jumps continues;
    const Context outer = m_context;
    m_context.breaks = &breaks;
    m_context.continues = &continues;
    Generate(body);
    m_context = outer;

    Add<COP_jmp>(&repeat);
    Link(continues, repeat);
    Link(breaks, Add<COP_jmpmark>());
}

void CGenerator::Switch(const Node& node)
{
    Generate(node.First(), ECX);
    Add<COP_mov>(m_switchTemp, ECX);

    const std::vector<const Node*> cases = ListElements(&node.Second(), TYPE_SWITCH_CASES);
    Jumps toCases;
    for (const Node* oneCase : cases)
    {
        Add<COP_cmp>(m_switchTemp, *oneCase->First().constant);
        toCases.push_back(&Add<COP_jcc>(Condition::E));
    }
    CJump& toDefault = Add<COP_jmp>();
    Add<COP_nop>();

    Jumps breaks;
    Jumps* const outerBreaks = std::exchange(m_context.breaks, &breaks);
    for (size_t i = 0; i < cases.size(); ++i)
    {
        Add<COP_jmpmark>(*toCases[i]);
        Generate(cases[i]->Second());
    }
    Add<COP_jmpmark>(toDefault);
    if (node.children[2])
        Generate(node.Third());

    m_context.breaks = outerBreaks;
    Link(breaks, Add<COP_jmpmark>());
}

void CGenerator::Return(const Node& node)
{
    if (node.children[0])
        Generate(node.First(), EAX);
    JumpLater(m_context.returns);
}

/// A scalar is initialised like an array of one. Values beyond the last element are not evaluated.
void CGenerator::Initialize(const Variable& variable, const Node* values)
{
    const bool isText = variable.type == Type::String;
    if (!values && isText)
        Add<COP_mov>(variable, 0);

    int32_t index = 0;
    for (const Node* value : ListElements(values, TYPE_INITIALIZER_LIST))
    {
        if (index == variable.count)
            break;

        if (isText)
        {
            GenerateText(*value, ECX);
            CopyText();
        }
        else
            Generate(*value, ECX);
        Add<COP_mov>(variable, index++, isText ? EAX : ECX);
    }
}

} // namespace script
