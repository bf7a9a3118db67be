#pragma once

// Calls of the built-in routines. Each leaves the routine's result in EAX and, unless it says otherwise, destroys its
// first register, through which it calls.

#include "client/script/code/Op.h"

namespace script
{

/// `buffer` is a string variable that points to the conversion buffer.
class COP_itoa final : public COP
{
public:
    COP_itoa(Register value, const Variable& buffer) : m_value(value), m_buffer(buffer) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_value;
    const Variable& m_buffer;
};

/// `value` holds a double.
class COP_ftoa final : public COP
{
public:
    COP_ftoa(Register scratch, const Variable& value, const Variable& buffer)
        : m_scratch(scratch), m_value(value), m_buffer(buffer)
    {
    }
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_scratch;
    const Variable& m_value;
    const Variable& m_buffer;
};

class COP_malloc final : public COP
{
public:
    explicit COP_malloc(Register size) : m_size(size) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_size;
};

/// Destroys ECX and leaves the variable as it is.
class COP_free final : public COP
{
public:
    explicit COP_free(const Variable& text) : m_text(text) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    const Variable& m_text;
};

/// A text whose address is in a register or in a variable.
struct TextOperand
{
    TextOperand(Register source) : reg(source) {}
    TextOperand(const Variable& source) : variable(&source) {}

    Register reg = NONE;
    const Variable* variable = nullptr;
};

class COP_strcpy final : public COP
{
public:
    COP_strcpy(Register destination, TextOperand source) : m_destination(destination), m_source(source) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_destination;
    TextOperand m_source;
};

class COP_strcmp final : public COP
{
public:
    COP_strcmp(Register left, Register right) : m_left(left), m_right(right) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    Register m_left;
    Register m_right;
};

/// Changes only EAX.
class COP_strlen final : public COP
{
public:
    explicit COP_strlen(TextOperand text) : m_text(text) {}
    std::string Print() const override;

private:
    void Encode(CCodeWriter& out) const override;

    TextOperand m_text;
};

} // namespace script
