#pragma once

#include "client/script/code/CodeList.h"
#include "client/script/code/DataOps.h"
#include "client/script/code/FloatOps.h"
#include "client/script/code/FlowOps.h"
#include "client/script/code/IntegerOps.h"
#include "client/script/code/StringOps.h"
#include "client/script/compiler/Node.h"
#include "client/script/compiler/SymbolTable.h"
#include "client/script/image/Image.h"

namespace script
{

/// Turns a syntax tree into instructions. An expression leaves its value in the target register, or with NONE only has
/// its side effects; it may destroy every register but ESI, ESP and EBP. Throws CFatalError.
class CGenerator
{
public:
    /// Declares the hidden variables behind those of the script.
    CGenerator(CSymbolTable& symbols, CCodeList& code);

    void GenerateProgram(const Node& program);
    HiddenOffsets GetHiddenOffsets() const;

private:
    using Jumps = std::vector<CJump*>;

    /// The list being filled, and the jumps in it that wait for their marks. Null where a statement has no target.
    struct Context
    {
        OpList* ops = nullptr;
        Jumps* returns = nullptr;
        Jumps* breaks = nullptr;
        Jumps* continues = nullptr;
    };

    template <class Op, class... Operands>
    Op& Add(Operands&&... operands)
    {
        auto op = std::make_unique<Op>(std::forward<Operands>(operands)...);
        return static_cast<Op&>(*m_context.ops->emplace_back(std::move(op)));
    }

    // Generator.cpp
    void Generate(const Node& node, Register target = NONE);
    void Dispatch(const Node& node, Register target);
    void GenerateList(const Node& list, Register target);
    void MoveResult(Register target, Register source);
    void LoadResult(Register target, const Variable& source);

    // GeneratorFunctions.cpp
    OpList& NewFunction(const Function& function, int line);
    void EnterFrame();
    void LeaveFrame();
    void Definition(const Node& node);
    void Stub(const Function& function, int line);
    void Call(const Node& node, Register target);
    void CallPushed(const Function& function, size_t argumentCount, int line);
    /// Lets the script go on only if the condition holds.
    void Require(Condition condition, Fault fault, int line);

    // GeneratorStatements.cpp
    void JumpLater(Jumps* jumps);
    static void Link(const Jumps& jumps, const COP_jmpmark& mark);
    CJump& JumpUnless(const Node& condition);
    void If(const Node& node);
    void While(const Node& node);
    void For(const Node& node);
    void LoopBody(const Node& body, const COP_jmpmark& repeat, Jumps breaks);
    void Switch(const Node& node);
    void Return(const Node& node);
    void Initialize(const Variable& variable, const Node* values);

    // GeneratorExpressions.cpp
    /// Whether generating it touches no register but its target.
    static bool IsSimple(const Node& node);
    void GenerateKeeping(const Node& node, Register target, Register kept);
    void Operands(const Node& node, Register left, Register right);
    void Assignment(const Node& node, Register target);
    void CompoundAssignment(const Node& node, Register target);
    void Step(const Node& node, Register target);
    void Arithmetic(const Node& node, Register target);
    Register IntegerOperation(const Node& node, Register left, Register right, const Node& rightNode);
    void GuardDivision(const Node& divisor, int line);
    void FloatOperands(FloatOperation operation, Register left, Register right);
    void Equality(const Node& node, Register target);
    void Relation(const Node& node, Register target);
    void Not(const Node& node, Register target);
    void Logic(const Node& node, Register target);
    void SetResult(Condition condition, Register target);
    void Indexing(const Node& node, Register target);

    // GeneratorStrings.cpp
    void GenerateText(const Node& node, Register target);
    void ConvertToText(Register reg, Type type);
    void CopyText();
    void ReplaceText(const Variable& variable, Register target);
    void AppendText(const Node& node, Register target);
    void Concatenation(const Node& node, Register target);

    CSymbolTable& m_symbols;
    CCodeList& m_code;
    Context m_context;
    int m_depth = 0;
    /// Declared when the first guard needs it.
    const Function* m_faultFunction = nullptr;

    const Variable& m_switchTemp;
    const Variable& m_floatUnit;
    /// Stages floats between the registers and the floating-point unit; large enough for a double.
    const Variable& m_floatTemp;
    const Variable& m_true;
    const Variable& m_false;
    const Variable& m_convBuffer;
};

} // namespace script
