#pragma once

#include <cstddef>
#include <utility>

/// Owns one reference to a COM object.
template <typename T>
class ComPtr
{
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) {}
    ComPtr(const ComPtr& other) : ComPtr(Share(other.m_object)) {}
    ComPtr(ComPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    ~ComPtr() { Reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    /// Takes a reference of its own to a borrowed object.
    static ComPtr Share(T* object)
    {
        if (object)
            object->AddRef();
        return Adopt(object);
    }

    /// Takes over the caller's reference.
    static ComPtr Adopt(T* object)
    {
        ComPtr result;
        result.m_object = object;
        return result;
    }

    void Reset()
    {
        if (T* object = std::exchange(m_object, nullptr))
            object->Release();
    }

    /// Releases the object held and gives the address for a creating call to fill.
    T** Put()
    {
        Reset();
        return &m_object;
    }

    void** PutVoid() { return reinterpret_cast<void**>(Put()); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const ComPtr&) const = default;

private:
    T* m_object = nullptr;
};
