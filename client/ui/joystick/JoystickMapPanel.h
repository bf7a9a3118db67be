#pragma once

#include "client/ui/joystick/JoystickMap.h"

class CRequestSink;

#include <array>
#include <cstdint>
#include <string>

/// What the mapping panel shows of its state; the settings window draws it.
class CJoystickMapView
{
public:
    virtual ~CJoystickMapView() = default;
    /// The rows of the current page.
    virtual void ShowRows(uint8_t page) = 0;
    /// -1 when no row is selected.
    virtual int GetSelectedRow() const = 0;
    /// The two name labels of the selected action, or none.
    virtual void ShowSelectedAction(int action) = 0;
    virtual void EnableCaptureButtons(bool enabled) = 0;
    virtual void EnableSet(bool enabled) = 0;
    virtual void ShowChecked(bool checked) = 0;
    /// Empty hides the label.
    virtual void ShowCapturedBinding(const std::string& text) = 0;
    virtual bool IsPanelVisible() const = 0;
};

/// The joystick action map: the 33 bindings in force, the capture of a new one and the enabled flag. Every change is
/// sent to the server, which keeps the table; its reply at the entry into the world fills it again. Made with the
/// settings window, whose mapping panel it is; it registers itself as the map while it lives.
class CJoystickMapPanel
{
public:
    enum class Mode : uint8_t
    {
        Normal = 1,
        Capturing = 2,
    };

    static constexpr uint8_t kLastPage = 3;
    static constexpr int kRowsPerPage = 10;

    explicit CJoystickMapPanel(CJoystickMapView& view);
    ~CJoystickMapPanel();
    CJoystickMapPanel(const CJoystickMapPanel&) = delete;
    CJoystickMapPanel& operator=(const CJoystickMapPanel&) = delete;

    // The commands of the panel's controls.
    void ToggleEnabled();
    /// With an action selected: the captured mask is taken from every other action and given to this one.
    void ApplyCapture();
    void RestoreDefaults();
    void PrevPage();
    void NextPage();
    void UpdateSelection();
    void CancelCapture();
    void StartCapture();

    /// The check box and the flag; from the server's reply.
    void SetEnabled(bool enabled);
    /// The server's bindings and flag; the list follows while the panel shows.
    void ApplyServerRecord(const JoystickBindings& bindings, bool enabled);
    void ResetCapture();
    void UpdateCaptureLabel();

    // The action map's queries.
    bool IsActionDown(uint8_t action);
    bool IsActionPressed(uint8_t action);
    void Latch();

    /// Where the bindings go; null, the game link.
    void SetRequestSink(CRequestSink* sink) { m_sink = sink; }

    const JoystickBindings& GetBindings() const { return m_bindings; }
    bool IsEnabled() const { return m_enabled; }
    uint8_t GetPage() const { return m_page; }
    int GetSelectedAction() const { return m_selected; }
    Mode GetMode() const { return m_mode; }
    uint32_t GetCaptured() const { return m_captured; }
    uint8_t GetCapturedCount() const { return m_capturedCount; }
    bool IsLatched(uint8_t action) const { return action < m_latch.size() && m_latch[action]; }

private:
    void EndCapture();
    void RefreshListAndSelection();
    /// The bindings and the flag go to the server.
    void Send() const;

    CJoystickMapView& m_view;
    CRequestSink* m_sink = nullptr;
    uint8_t m_page = 0;
    int m_selected = -1;
    JoystickBindings m_bindings = kDefaultJoystickBindings;
    std::array<bool, JoystickAction::kCount> m_lastState{};
    std::array<bool, JoystickAction::kCount> m_latch{};
    bool m_enabled = true;
    uint32_t m_captured = 0;
    uint8_t m_capturedCount = 0;
    Mode m_mode = Mode::Normal;
};

/// A binding as the window shows it: the name of its lowest input, and of the next one after ", ".
std::string JoystickBindingText(uint32_t binding);
