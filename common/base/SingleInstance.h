#pragma once

#include <memory>

/// Gives `T` one instance for the process, made on first use. For the main thread only.
template <typename T>
class CSingleInstance
{
public:
    CSingleInstance(const CSingleInstance&) = delete;
    CSingleInstance& operator=(const CSingleInstance&) = delete;

    static T& GetInstance()
    {
        if (!s_instance)
            s_instance = std::make_unique<T>();
        return *s_instance;
    }

    static bool HasInstance() { return s_instance != nullptr; }

    static void DestroyInstance() { s_instance.reset(); }

protected:
    CSingleInstance() = default;
    ~CSingleInstance() = default;

private:
    static inline std::unique_ptr<T> s_instance;
};
