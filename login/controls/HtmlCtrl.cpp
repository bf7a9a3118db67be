#include "login/controls/HtmlCtrl.h"

#include "common/base/Text.h"
#include "common/platform/WideText.h"
#include "login/ComObject.h"

#include <exdispid.h>

namespace
{
constexpr std::string_view kAppScheme = "app:";

class CBrowserEvents final : public CComObject<IDispatch>
{
public:
    explicit CBrowserEvents(CHtmlCtrl& view) : m_view(view) {}

private:
    void* FindInterface(REFIID id) override
    {
        return id == IID_IUnknown || id == IID_IDispatch || id == DIID_DWebBrowserEvents2 ? this : nullptr;
    }

    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }

    STDMETHODIMP Invoke(DISPID event, REFIID, LCID, WORD, DISPPARAMS* call, VARIANT*, EXCEPINFO*, UINT*) override
    {
        // The arguments come last to first.
        constexpr UINT kCancel = 0;
        constexpr UINT kAddress = 5;
        if (event != DISPID_BEFORENAVIGATE2 || call->cArgs <= kAddress)
            return S_OK;

        const VARIANT* address = call->rgvarg[kAddress].pvarVal;
        if (address->vt == VT_BSTR && address->bstrVal && !m_view.OnBeforeNavigate2(ToNarrow(address->bstrVal)))
            *call->rgvarg[kCancel].pboolVal = VARIANT_TRUE;
        return S_OK;
    }

    CHtmlCtrl& m_view;
};
} // namespace

void CHtmlCtrl::Create(HWND parent, const RECT& rect, int id)
{
    // Windows' own host for ActiveX controls. Both libraries stay loaded, since a window class lives in them.
    const HMODULE host = LoadLibraryA("mshtml.dll") ? LoadLibraryA("atl.dll") : nullptr;
    const auto registerHost = host ? FindExport<BOOL(WINAPI*)()>(host, "AtlAxWinInit") : nullptr;
    const auto getControl = host ? FindExport<HRESULT(WINAPI*)(HWND, IUnknown**)>(host, "AtlAxGetControl") : nullptr;
    if (!registerHost || !getControl || !registerHost())
        return;

    m_window.reset(CreateWindowExA(0, "AtlAxWin", "Shell.Explorer.2", WS_CHILD | WS_VISIBLE, rect.left, rect.top,
                                   rect.right - rect.left, rect.bottom - rect.top, parent,
                                   reinterpret_cast<HMENU>(INT_PTR{id}), GetModuleHandleA(nullptr), nullptr));
    ComPtr<IUnknown> control;
    if (!m_window || FAILED(getControl(m_window.get(), control.Put())) || !control ||
        FAILED(control->QueryInterface(IID_IWebBrowser2, m_browser.PutVoid())))
        return Destroy();
    ListenToBrowser();
}

void CHtmlCtrl::ListenToBrowser()
{
    ComPtr<IConnectionPointContainer> sources;
    if (SUCCEEDED(m_browser->QueryInterface(IID_IConnectionPointContainer, sources.PutVoid())) &&
        SUCCEEDED(sources->FindConnectionPoint(DIID_DWebBrowserEvents2, m_events.Put())))
        m_events->Advise(MakeCom<CBrowserEvents>(*this).Get(), &m_cookie);
}

void CHtmlCtrl::Destroy()
{
    if (m_events)
        m_events->Unadvise(m_cookie);
    m_events.Reset();
    m_browser.Reset();
    m_window.reset();
}

void CHtmlCtrl::Navigate(const std::string& address) const
{
    if (!m_browser)
        return;
    const UniqueResource<BSTR, SysFreeString> text(SysAllocString(ToWide(address).c_str()));
    VARIANT none{};
    m_browser->Navigate(text.get(), &none, &none, &none, &none);
}

bool CHtmlCtrl::OnBeforeNavigate2(std::string_view address)
{
    if (!StartsWithNoCase(address, kAppScheme))
        return true;
    OnAppCommand(address.substr(kAppScheme.size()));
    return false;
}
