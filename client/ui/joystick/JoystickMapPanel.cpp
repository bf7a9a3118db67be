/*
 * Holds the bindings in force, tests them against the held inputs and records new ones. A capture
 * runs from StartCapture through Latch, which gathers inputs each frame, to ApplyCapture, which
 * stores the mask, or to EndCapture alone, which drops it. Changes by the player are followed by
 * Send; those taken from the server are not, so they do not echo back. Showing rows clears the
 * list's selection, so a page change or an applied binding also leaves no action selected.
 */
#include "client/ui/joystick/JoystickMapPanel.h"

#include "client/core/NetworkData.h"
#include "client/game/control/DirectInput.h"
#include "client/gui/text/TextTable.h"
#include "client/net/ClientSocket.h"
#include "client/net/protocol/SystemPackets.h"

#include <bit>

namespace
{
/// Texts 4197 to 4220 name the inputs by bit.
constexpr int kFirstInputName = 4197;
} // namespace

// Bits 0 and 14 give texts 4197 and 4211; a binding of 0 gives an empty string.
std::string JoystickBindingText(uint32_t binding)
{
    std::string text;
    for (int bit = 0, shown = 0; bit < JoystickInputBit::kCount && shown < 2; ++bit)
    {
        if ((binding & (1u << bit)) == 0)
            continue;
        if (shown++ > 0)
            text += ", ";
        text += TableText(kFirstInputName + bit);
    }
    return text;
}

CJoystickMapPanel::CJoystickMapPanel(CJoystickMapView& view) : m_view(view)
{
    CJoystickMap::SetPanel(this);
}

CJoystickMapPanel::~CJoystickMapPanel()
{
    // Another panel may have registered since, and its registration must stay.
    if (CJoystickMap::GetPanel() == this)
        CJoystickMap::SetPanel(nullptr);
}

bool CJoystickMapPanel::IsActionDown(uint8_t action)
{
    const uint32_t binding = action < m_bindings.size() ? m_bindings[action] : 0;
    if (m_mode == Mode::Capturing || binding == 0)
        return false;
    // Each bit of the binding must be held, but further inputs do not matter: with the defaults,
    // button 11 and Rz positive together hold both action 10 and action 6.
    for (int bit = 0; bit < JoystickInputBit::kCount; ++bit)
        if ((binding & (1u << bit)) != 0 && !CJoystickMap::IsInputHeld(bit))
            return false;
    m_latch[action] = true;
    return true;
}

// Reports the change from up to down. The remembered state advances only in this call, so a second
// caller in the same frame gets false.
bool CJoystickMapPanel::IsActionPressed(uint8_t action)
{
    const bool down = IsActionDown(action);
    if (action >= m_lastState.size() || down == m_lastState[action])
        return false;
    m_lastState[action] = down;
    return down;
}

void CJoystickMapPanel::Latch()
{
    m_latch.fill(false);
    GetDirectInputDevices().Poll();
    if (m_mode != Mode::Capturing)
        return;
    uint8_t count = 0;
    const uint32_t mask = CJoystickMap::Poll(count);
    // Letting go of everything keeps what was captured.
    if (mask == 0)
        return;
    // Button 0 gives 0x1000, and adding stick up gives 0x1001. Letting go of the stick leaves
    // 0x1000, which overlaps, so the chord stays. Button 1 pressed alone afterwards shares no bit
    // and starts again with 0x2000.
    if (m_capturedCount == 0 || count == 2)
    {
        m_captured = mask;
        m_capturedCount = count;
    }
    else if ((m_captured & mask) != 0)
    {
        // One input of a captured chord is still held: the chord stays.
        m_captured |= mask;
        m_capturedCount = 2;
    }
    else
    {
        m_captured = mask;
        m_capturedCount = 1;
    }
}

void CJoystickMapPanel::EndCapture()
{
    m_mode = Mode::Normal;
    m_captured = 0;
    m_capturedCount = 0;
    m_view.EnableSet(false);
}

void CJoystickMapPanel::RefreshListAndSelection()
{
    m_view.ShowRows(m_page);
    UpdateSelection();
}

void CJoystickMapPanel::Send() const
{
    JoystickRecord record;
    std::copy(m_bindings.begin(), m_bindings.end(), record.bindings.begin());
    record.enabled = m_enabled;
    const CNetworkData* network = FindNetworkData();
    SendCharKeyInfo(m_sink ? *m_sink : GameLink(), network ? network->ownCharacterId : 0, record);
}

void CJoystickMapPanel::ToggleEnabled()
{
    m_enabled = !m_enabled;
    m_view.ShowChecked(m_enabled);
    Send();
}

void CJoystickMapPanel::ApplyCapture()
{
    if (m_selected < 0)
        return;
    // Clearing comes before the assignment, which it would otherwise undo. With nothing captured
    // the mask is 0, and the selected action becomes unbound.
    for (uint32_t& binding : m_bindings)
        if (binding == m_captured)
            binding = 0;
    m_bindings[static_cast<size_t>(m_selected)] = m_captured;
    // Only after the mask is stored, as this sets it to 0.
    EndCapture();
    RefreshListAndSelection();
    Send();
}

void CJoystickMapPanel::RestoreDefaults()
{
    m_bindings = kDefaultJoystickBindings;
    RefreshListAndSelection();
    EndCapture();
    Send();
}

void CJoystickMapPanel::PrevPage()
{
    if (m_page == 0)
        return;
    --m_page;
    RefreshListAndSelection();
}

void CJoystickMapPanel::NextPage()
{
    if (m_page >= kLastPage)
        return;
    ++m_page;
    RefreshListAndSelection();
}

void CJoystickMapPanel::UpdateSelection()
{
    const int row = m_view.GetSelectedRow();
    // Row 2 of page 3 is action 32, the last one.
    const int action = row < 0 ? -1 : row + m_page * kRowsPerPage;
    if (action < 0 || action >= static_cast<int>(JoystickAction::kCount))
    {
        m_selected = -1;
        m_view.ShowSelectedAction(-1);
        m_view.EnableCaptureButtons(false);
        EndCapture();
        return;
    }
    m_selected = action;
    m_view.ShowSelectedAction(action);
    m_view.EnableCaptureButtons(true);
}

void CJoystickMapPanel::CancelCapture()
{
    EndCapture();
}

void CJoystickMapPanel::StartCapture()
{
    m_mode = Mode::Capturing;
    m_captured = 0;
    m_capturedCount = 0;
    m_view.EnableSet(true);
}

void CJoystickMapPanel::SetEnabled(bool enabled)
{
    m_enabled = enabled;
    m_view.ShowChecked(enabled);
}

void CJoystickMapPanel::ApplyServerRecord(const JoystickBindings& bindings, bool enabled)
{
    m_bindings = bindings;
    SetEnabled(enabled);
    if (m_view.IsPanelVisible())
        RefreshListAndSelection();
}

void CJoystickMapPanel::ResetCapture()
{
    UpdateSelection();
    // UpdateSelection leaves a capture running while a row is still selected, so it is ended here
    // in either case.
    EndCapture();
}

void CJoystickMapPanel::UpdateCaptureLabel()
{
    m_view.ShowCapturedBinding(m_captured == 0 ? std::string() : JoystickBindingText(m_captured));
}
