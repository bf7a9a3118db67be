#pragma once

// What the storage's two password dialogs share: masked fields of four letters or digits, black on a light ground,
// the refusal that clears them, and the keyboard focus on the first field when the dialog shows.

#include "client/gui/window/GUIDialog.h"
#include "client/net/protocol/StoragePackets.h"

#include <initializer_list>
#include <string_view>
#include <vector>

class CStoragePasswordForm : public CGUIDialog
{
public:
    void ClearFields();

    static constexpr uint32_t kFieldGround = 0xFFE8E0D0;

    /// A field of the dialog, masked and four characters long.
    static constexpr ControlLayout Field(GUINumber id, GUIPoint at)
    {
        return Edit(id, at, {71, 15}).MaxLength(static_cast<int>(kStoragePasswordSize)).Password('*');
    }
    /// The light ground behind the field at `at`, in the coordinates of the body below the title.
    static constexpr BodyMark FieldGround(GUIPoint at)
    {
        return Box({at.x - 1, at.y - 16}, {73, 17}, BodyMark::kBoxBorder, kFieldGround);
    }

    void OnShow(CGUIObject* sender) override;

protected:
    /// Centred and hidden. `fields` are the ids of the dialog's fields, the first taking the focus.
    CStoragePasswordForm(GUISize size, std::span<const BodyMark> marks, std::span<const ControlLayout> controls,
                         std::initializer_list<GUINumber> fields);
    ~CStoragePasswordForm() override;

    /// True when every field passes the code rule; otherwise every field is cleared and the refusal is shown.
    bool CheckFields();
    /// The first four characters of a field, as the request carries them.
    std::string_view GetPassword(GUINumber field) const;

private:
    std::vector<int> m_fields;
};
