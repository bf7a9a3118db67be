#pragma once

// Instructions of the floating-point unit.

#include "client/script/code/Op.h"

namespace script
{

class COP_fld final : public COP
{
public:
    explicit COP_fld(const Variable& source) : m_source(source) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    const Variable& m_source;
};

class COP_fstp final : public COP
{
public:
    /// A double takes two words of the variable.
    explicit COP_fstp(const Variable& destination, bool asDouble = false)
        : m_destination(destination), m_asDouble(asDouble)
    {
    }
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    const Variable& m_destination;
    bool m_asDouble;
};

/// Combines the top of the unit's stack with a variable.
class COP_float : public COP
{
public:
    COP_float(FloatOperation operation, const Variable& operand) : m_operation(operation), m_operand(operand) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    FloatOperation m_operation;
    const Variable& m_operand;
};

template <FloatOperation kOperation>
class COP_floatAs final : public COP_float
{
public:
    explicit COP_floatAs(const Variable& operand) : COP_float(kOperation, operand) {}
};

using COP_fadd = COP_floatAs<FloatOperation::Add>;
using COP_fsub = COP_floatAs<FloatOperation::Subtract>;
using COP_fmul = COP_floatAs<FloatOperation::Multiply>;
using COP_fdiv = COP_floatAs<FloatOperation::Divide>;
using COP_fcomp = COP_floatAs<FloatOperation::CompareAndPop>;

/// Copies the status word to AX.
class COP_fnstsw final : public COP
{
public:
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;
};

} // namespace script
