#pragma once

// Jumps, calls and padding.

#include "client/script/code/Op.h"

namespace script
{

class COP_jmpmark;

/// A jump can be made before its mark, but must have one when the code is emitted.
class CJump : public COP
{
public:
    void SetTarget(const COP_jmpmark& mark) { m_mark = &mark; }

protected:
    explicit CJump(const COP_jmpmark* mark) : m_mark(mark) {}
    uint32_t TargetAddress() const;

private:
    const COP_jmpmark* m_mark;
};

class COP_jmp final : public CJump
{
public:
    explicit COP_jmp(const COP_jmpmark* mark = nullptr) : CJump(mark) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;
};

class COP_jcc final : public CJump
{
public:
    explicit COP_jcc(Condition condition, const COP_jmpmark* mark = nullptr) : CJump(mark), m_condition(condition) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Condition m_condition;
};

/// Takes no bytes: a jump to it lands on the next instruction.
class COP_jmpmark final : public COP
{
public:
    COP_jmpmark() = default;
    /// Becomes the target of the jump.
    explicit COP_jmpmark(CJump& jump);
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    const CJump* m_jump = nullptr;
};

/// Emitting it throws CFatalError when the function has no code.
class COP_call final : public COP
{
public:
    COP_call(const Function& function, int line) : m_line(line), m_function(function) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    int m_line;
    const Function& m_function;
};

class COP_ret final : public COP
{
public:
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;
};

class COP_nop final : public COP
{
public:
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;
};

class COP_int3 final : public COP
{
public:
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;
};

} // namespace script
