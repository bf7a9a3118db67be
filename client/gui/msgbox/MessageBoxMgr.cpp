#include "client/gui/msgbox/MessageBoxMgr.h"

#include "client/engine/graphics/DataPaths.h"
#include "client/engine/graphics/input/InputState.h"
#include "client/gui/core/GUIHooks.h"
#include "client/gui/core/GUIManager.h"
#include "client/gui/msgbox/MessageBoxHooks.h"
#include "client/gui/text/TextTable.h"

namespace
{
constexpr float kTicksPerSecond = 1000;
constexpr std::string_view kTextureName = "GUIMsgBox.dds";
} // namespace

CMessageBoxMgr& CMessageBoxMgr::GetInstance()
{
    static CMessageBoxMgr manager;
    return manager;
}

CMessageBoxMgr::~CMessageBoxMgr()
{
    for (auto& box : m_boxes)
        (void)box.release();
    for (auto& box : m_unshown)
        (void)box.release();
    (void)m_texture.release();
}

void CMessageBoxMgr::LoadSkin()
{
    SetTextureFolder(GetDataPaths().InterfaceTexturePath);
    m_texture = std::make_unique<CTexture>();
    m_texture->Load(kTextureName);
    if (m_frameTimer == kNoFrameTimer)
        m_frameTimer = AddFrameTimer(kTicksPerSecond);

    GUIHooks& hooks = TheGUIHooks();
    hooks.isMessageBoxOpen = [this] { return IsAnyOpen(); };
    hooks.showNotice = [](int textNumber) {
        CMessageBox::Create().Show(TableText(textNumber), MessageBoxStyle::kNotice);
    };
}

CMessageBox& CMessageBoxMgr::Create()
{
    return *m_unshown.emplace_back(new CMessageBox);
}

void CMessageBoxMgr::Add(CMessageBox* box)
{
    std::unique_ptr<CMessageBox> owned = Take(box);
    if (!owned)
        return;
    m_boxes.push_back(std::move(owned));
    if (box->Has(MessageBoxStyle::kOk) && box->Has(MessageBoxStyle::kCancel))
        TheMessageBoxHooks().blockWorldInput();
}

std::unique_ptr<CMessageBox> CMessageBoxMgr::Take(const CMessageBox* box)
{
    for (auto* list : {&m_boxes, &m_unshown})
    {
        const auto found = std::ranges::find(*list, box, &std::unique_ptr<CMessageBox>::get);
        if (found == list->end())
            continue;
        std::unique_ptr<CMessageBox> taken = std::move(*found);
        list->erase(found);
        return taken;
    }
    return nullptr;
}

bool CMessageBoxMgr::Update()
{
    while (!m_unshown.empty())
        Take(m_unshown.back().get());
    const int elapsed = static_cast<int>(GetTimerTicks(m_frameTimer));
    bool handled = false;
    std::vector<CMessageBox*> shown;
    for (const auto& box : m_boxes)
        shown.push_back(box.get());
    for (CMessageBox* box : shown)
    {
        bool answered = false;
        if (!Contains(box) || box->Update(elapsed, answered, !handled))
        {
            handled = handled || answered;
            continue;
        }
        handled = handled || answered;
        // A hook that the box called may have shown another box, which removed this one already.
        if (std::unique_ptr<CMessageBox> done = Take(box))
            Vacate(*done, !answered);
    }
    // A click on a box's button is the box's alone: the window under the box must not take its release, which may
    // come in this frame or, after a quick click, in the next, for a click of its own.
    if (handled)
        CInputState::GetInstance().WithholdRelease(MouseButton::Left);
    return handled;
}

void CMessageBoxMgr::Remove(const CMessageBox* box)
{
    if (std::unique_ptr<CMessageBox> done = Take(box))
        Vacate(*done, true);
}

void CMessageBoxMgr::Vacate(CMessageBox& box, bool unanswered)
{
    // A question that goes without the player's answer, by its time or by the game's doing, may have had a click on its
    // way to one of its buttons; a notice has nothing to click.
    if (unanswered && box.Has(MessageBoxStyle::kAnyButton))
        box.LeavePlace();
    box.CGUIWindow::Show(false);
}

void CMessageBoxMgr::RemoveAll(bool keepPersistent, BoxRemoval removal)
{
    RemoveAllBut(nullptr, keepPersistent, removal);
}

void CMessageBoxMgr::RemoveAllBut(const CMessageBox* kept, bool keepPersistent, BoxRemoval removal)
{
    std::vector<CMessageBox*> removed;
    for (const auto& box : m_boxes)
    {
        if (box.get() != kept && !(keepPersistent && box->IsPersistent()))
            removed.push_back(box.get());
    }
    for (CMessageBox* box : removed)
    {
        if (!Contains(box))
            continue;
        box->ForceCancel();
        if (std::unique_ptr<CMessageBox> done = Take(box))
            Vacate(*done, removal == BoxRemoval::ByGame);
    }
    MessageBoxHooks& hooks = TheMessageBoxHooks();
    if (hooks.isInterfaceHidden())
        hooks.showInterface();
    hooks.clearPendingQuestions();
}

void CMessageBoxMgr::Shutdown()
{
    while (!m_boxes.empty())
        Take(m_boxes.back().get());
    while (!m_unshown.empty())
        Take(m_unshown.back().get());
    m_texture.reset();
}

bool CMessageBoxMgr::Contains(const CMessageBox* box) const
{
    return std::ranges::find(m_boxes, box, &std::unique_ptr<CMessageBox>::get) != m_boxes.end();
}

bool CMessageBoxMgr::IsAnyOpen() const
{
    return std::ranges::any_of(m_boxes, &CMessageBox::IsOpen);
}

bool CMessageBoxMgr::AnswersReturn() const
{
    return std::ranges::any_of(m_boxes, &CMessageBox::AnswersReturn);
}

void CMessageBoxMgr::DrawOnDevice(IDirect3DDevice8* device)
{
    for (const auto& box : m_boxes)
        box->DrawOnDevice(device);
}
