#pragma once

// Instructions that move words. Operands come in assembler order, the destination first.

#include "client/script/code/Op.h"

namespace script
{

class COP_push final : public COP
{
public:
    explicit COP_push(Register source) : m_source(source) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_source;
};

class COP_pop final : public COP
{
public:
    explicit COP_pop(Register destination) : m_destination(destination) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_destination;
};

class COP_mov final : public COP
{
public:
    COP_mov(const Variable& destination, Register source);
    COP_mov(Register destination, const Variable& source);
    COP_mov(Register destination, const Constant& source);
    COP_mov(const Variable& destination, int32_t value);
    COP_mov(Register destination, Register source);
    COP_mov(Register destination, int32_t value);
    COP_mov(const Variable& array, int32_t index, Register source);
    /// Destroys the index.
    COP_mov(Register destination, const Variable& array, Register index);
    std::string Print() const override;

private:
    enum class Form : uint8_t
    {
        Store,
        Load,
        LoadLiteral,
        StoreImmediate,
        Copy,
        LoadImmediate,
        StoreElement,
        LoadElement,
    };

    void Encode(CCodeWriter& out) const override;

    Form m_form;
    Register m_register = NONE;
    /// The source of a copy, or the index of a loaded element.
    Register m_other = NONE;
    /// An immediate, or the index of a stored element.
    int32_t m_number = 0;
    const Variable* m_variable = nullptr;
    const Constant* m_literal = nullptr;
};

} // namespace script
