/*
 * Records a state's present value before changing it, and writes the recorded values back in the
 * destructor. Render states, stage states and transforms lie on separate stacks, which are emptied
 * one after another, so the reverse order holds only within a kind.
 */
#include "client/engine/graphics/device/StateScope.h"

CStateScope::~CStateScope()
{
    // Newest first, so that a state set twice ends with the value it had at the start.
    while (const RenderState* state = m_renderStates.Pop())
        m_device->SetRenderState(state->type, state->value);
    while (const StageState* state = m_stageStates.Pop())
        m_device->SetTextureStageState(state->stage, state->type, state->value);
    while (const Transform* transform = m_transforms.Pop())
        ::SetTransform(m_device, transform->type, transform->matrix);
}

void CStateScope::SetRenderState(D3DRENDERSTATETYPE type, DWORD value)
{
    // The device must be asked before the next line overwrites the value.
    m_renderStates.Push({type, GetRenderState(m_device, type)});
    m_device->SetRenderState(type, value);
}

void CStateScope::SetRenderStates(std::span<const RenderState> states)
{
    for (const RenderState& state : states)
        SetRenderState(state.type, state.value);
}

void CStateScope::SetStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE type, DWORD value)
{
    m_stageStates.Push({stage, type, GetStageState(m_device, stage, type)});
    m_device->SetTextureStageState(stage, type, value);
}

void CStateScope::SetStageStates(std::span<const StageState> states)
{
    // Each entry passes through the single setter, so it is saved and takes one of the 64 places.
    for (const StageState& state : states)
        SetStageState(state.stage, state.type, state.value);
}

void CStateScope::SetTransform(D3DTRANSFORMSTATETYPE type, const CMatrix& matrix)
{
    m_transforms.Push({type, GetTransform(m_device, type)});
    ::SetTransform(m_device, type, matrix);
}
