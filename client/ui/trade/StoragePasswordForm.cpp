/*
 * Builds a password dialog from its caller's layout and remembers which controls are fields, so
 * that checking, clearing and focusing work for one field or several. A derived dialog calls
 * CheckFields before it sends and then reads the codes with GetPassword. The destructor empties
 * the fields.
 */
#include "client/ui/trade/StoragePasswordForm.h"

#include "client/gui/text/TextTable.h"
#include "client/gui/widgets/GUIEdit.h"
#include "client/ui/character/CodeRule.h"
#include "client/ui/trade/TradeGrid.h"

#include <algorithm>

namespace
{
constexpr uint32_t kFieldText = 0xFF000000;
} // namespace

CStoragePasswordForm::CStoragePasswordForm(GUISize size, std::span<const BodyMark> marks,
                                           std::span<const ControlLayout> controls,
                                           std::initializer_list<GUINumber> fields)
{
    SetUpFrame({.size = size, .frameType = 1, .centred = true}, marks);
    BuildControls(controls);
    // The edits exist only after BuildControls, so their colours are set here.
    for (const GUINumber field : fields)
    {
        m_fields.push_back(field.value);
        Get<CGUIEdit>(field).SetTextColor(kFieldText);
        Get<CGUIEdit>(field).SetBackColor(kFieldGround);
    }
    // Hidden here, before the dialog is whole, the chat's focus is left as it is.
    Show(false);
}

CStoragePasswordForm::~CStoragePasswordForm()
{
    // Runs before the base class is destroyed, while Get can still find the edits.
    ClearFields();
}

void CStoragePasswordForm::ClearFields()
{
    for (const int field : m_fields)
        Get<CGUIEdit>(field).SetText("");
}

bool CStoragePasswordForm::CheckFields()
{
    const bool valid = std::all_of(m_fields.begin(), m_fields.end(),
                                   [&](int field) { return IsValidCode(Get<CGUIEdit>(field).GetText()); });
    if (!valid)
    {
        ClearFields();
        trade::ShowNotice(TableText(kBadCodeText));
    }
    return valid;
}

std::string_view CStoragePasswordForm::GetPassword(GUINumber field) const
{
    // A shorter text comes back whole, since substr cuts only what lies past the limit.
    return std::string_view(Get<CGUIEdit>(field).GetText()).substr(0, kStoragePasswordSize);
}

void CStoragePasswordForm::OnShow(CGUIObject* sender)
{
    CGUIDialog::OnShow(sender);
    if (!m_fields.empty())
        Get<CGUIEdit>(m_fields.front()).SetFocus();
}
