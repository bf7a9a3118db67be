#include "client/script/compiler/Generator.h"
#include "client/script/Diagnostics.h"
#include "client/script/Messages.h"

#include <utility>

namespace script
{

OpList& CGenerator::NewFunction(const Function& function, int line)
{
    OpList* ops = m_code.AddFunction(function);
    if (!ops)
        throw CFatalError(line, message::kFunctionGeneratedTwice);
    return *ops;
}

void CGenerator::EnterFrame()
{
    Add<COP_push>(EBP);
    Add<COP_mov>(EBP, ESP);
}

void CGenerator::LeaveFrame()
{
    Add<COP_mov>(ESP, EBP);
    Add<COP_pop>(EBP);
    Add<COP_ret>();
}

void CGenerator::Definition(const Node& node)
{
    Jumps returns;
    const Context outer = std::exchange(m_context, {&NewFunction(*node.function, node.line), &returns});

    EnterFrame();
    if (const int32_t localSize = m_symbols.GetLocalVarSize(*node.function); localSize != 0)
        Add<COP_sub>(ESP, localSize);

    // Like every string variable, a parameter owns its text: assigning to it must not free the caller's.
    for (const Node* parameter : ListElements(node.children[0], TYPE_ARGUMENT_DECLARATION_LIST))
    {
        if (parameter->variable && parameter->First().type == Type::String)
        {
            Add<COP_mov>(ECX, *parameter->variable);
            CopyText();
            Add<COP_mov>(*parameter->variable, EAX);
        }
    }

    Generate(node.Second());
    Link(returns, Add<COP_jmpmark>());
    LeaveFrame();
    m_context = outer;
}

void CGenerator::Stub(const Function& function, int line)
{
    const Context outer = std::exchange(m_context, {&NewFunction(function, line)});
    EnterFrame();
    for (size_t i = 0; i < StubPatchSize(function.signature.ArgumentCount()); ++i)
        Add<COP_nop>();
    LeaveFrame();
    m_context = outer;
}

void CGenerator::Call(const Node& node, Register target)
{
    const std::vector<const Node*> arguments = ListElements(node.children[0], TYPE_EXPRESSION_LIST);
    for (const Node* argument : arguments)
    {
        Generate(*argument, ECX);
        Add<COP_push>(ECX);
    }
    CallPushed(*node.function, arguments.size(), node.line);
    MoveResult(target, EAX);
}

void CGenerator::CallPushed(const Function& function, size_t argumentCount, int line)
{
    Add<COP_call>(function, line);
    Add<COP_add>(ESP, static_cast<int32_t>(argumentCount * kWordSize));
}

void CGenerator::Require(Condition condition, Fault fault, int line)
{
    constexpr Type kParameters[] = {Type::Int, Type::Int};
    if (!m_faultFunction)
    {
        m_faultFunction = m_symbols.DeclareFunction(false, kFaultFunction, MakeSignature(Type::Void, kParameters));
        Stub(*m_faultFunction, line);
    }

    CJump& holds = Add<COP_jcc>(condition);
    for (const int32_t argument : {static_cast<int32_t>(fault), line})
    {
        Add<COP_mov>(ECX, argument);
        Add<COP_push>(ECX);
    }
    CallPushed(*m_faultFunction, std::size(kParameters), line);
    Add<COP_jmpmark>(holds);
}

} // namespace script
