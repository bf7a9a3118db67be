#pragma once

#include "client/engine/graphics/device/DeviceStates.h"

#include <array>

/// Sets device states and puts the earlier values back when it goes out of scope.
/// It allocates nothing, and so holds at most 64 render states, 64 stage states and 6 transforms.
class CStateScope
{
public:
    explicit CStateScope(IDirect3DDevice8* device) : m_device(device) {}
    ~CStateScope();

    CStateScope(const CStateScope&) = delete;
    CStateScope& operator=(const CStateScope&) = delete;

    void SetRenderState(D3DRENDERSTATETYPE type, DWORD value);
    void SetRenderStates(std::span<const RenderState> states);
    void SetRenderStates(std::initializer_list<RenderState> states) { SetRenderStates(std::span(states)); }

    void SetStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value);
    void SetStageStates(std::span<const StageState> states);
    void SetStageStates(std::initializer_list<StageState> states) { SetStageStates(std::span(states)); }

    void SetTransform(D3DTRANSFORMSTATETYPE type, const CMatrix& matrix);

private:
    struct Transform
    {
        D3DTRANSFORMSTATETYPE type;
        CMatrix matrix;
    };

    template <class T, size_t Capacity>
    struct Stack
    {
        std::array<T, Capacity> items;
        size_t size = 0;

        void Push(const T& item) { items.at(size++) = item; }
        const T* Pop() { return size > 0 ? &items[--size] : nullptr; }
    };

    IDirect3DDevice8* m_device;
    Stack<RenderState, 64> m_renderStates;
    Stack<StageState, 64> m_stageStates;
    Stack<Transform, 6> m_transforms;
};
