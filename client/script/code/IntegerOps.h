#pragma once

// Integer arithmetic and comparisons. Operands come in assembler order, the destination first.

#include "client/script/code/Op.h"

namespace script
{

/// The right operand of an addition, subtraction or comparison: a register or an immediate.
struct IntegerOperand
{
    IntegerOperand(Register source) : reg(source) {}
    IntegerOperand(int32_t immediate) : value(immediate) {}

    Register reg = NONE;
    int32_t value = 0;
};

class COP_add final : public COP
{
public:
    COP_add(Register destination, IntegerOperand source) : m_destination(destination), m_source(source) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_destination;
    IntegerOperand m_source;
};

class COP_sub final : public COP
{
public:
    COP_sub(Register destination, IntegerOperand source) : m_destination(destination), m_source(source) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_destination;
    IntegerOperand m_source;
};

class COP_imul final : public COP
{
public:
    COP_imul(Register destination, Register source) : m_destination(destination), m_source(source) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_destination;
    Register m_source;
};

/// Divides EAX; leaves the quotient there and the remainder in EDX.
class COP_idiv final : public COP
{
public:
    explicit COP_idiv(Register divisor) : m_divisor(divisor) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_divisor;
};

class COP_cmp final : public COP
{
public:
    COP_cmp(const Variable& left, const Constant& right) : m_variable(&left), m_literal(&right) {}
    /// An immediate must fit in a signed byte.
    COP_cmp(Register left, IntegerOperand right) : m_left(left), m_right(right) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    const Variable* m_variable = nullptr;
    const Constant* m_literal = nullptr;
    Register m_left = NONE;
    IntegerOperand m_right = 0;
};

/// Leaves 0 or 1 in the whole register, which must be one of EAX to EBX.
class COP_setcc final : public COP
{
public:
    COP_setcc(Condition condition, Register destination);
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Condition m_condition;
    Register m_destination;
};

/// Tests bits of AH.
class COP_test final : public COP
{
public:
    explicit COP_test(uint8_t mask) : m_mask(mask) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    uint8_t m_mask;
};

} // namespace script
