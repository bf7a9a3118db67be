#pragma once

#include <exception>
#include <string>
#include <string_view>

/// Base of the engine's exceptions. The client catches none of them: one that escapes ends in a crash dump.
class CError : public std::exception
{
public:
    /// Keeps at most 255 characters of the text.
    explicit CError(std::string_view text);

    /// Puts the name of the failing layer in front of the message.
    void Describe();

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    virtual std::string_view GetPrefix() const { return "General Error:"; }

    std::string m_message;
};

/// The device could not be opened.
class CGraphicLayerError : public CError
{
public:
    using CError::CError;

private:
    std::string_view GetPrefix() const override { return "Graphics Layer Error:"; }
};

/// Scene data that cannot be worked with.
class CSceneLayerError : public CError
{
public:
    using CError::CError;

private:
    std::string_view GetPrefix() const override { return "Scene Layer Error:"; }
};
