#pragma once

#include "client/gui/window/GUIDialog.h"

#include <cstdint>
#include <string>
#include <string_view>

class CGUIEdit;

/// The account name and password window of the login scene. Its login checks the input, lower-cases the name,
/// remembers it in the registry when asked, and sends the account login with the password's digest; the password as
/// typed stays in its edit for the server choice that may follow, and is never stored or logged.
class CLoginDlg : public CGUIDialog
{
public:
    enum class Control
    {
        Login = 0,
        Quit = 1,
        Id = 2,
        Password = 3,
        Remember = 4,
    };

    /// The registry value of the remembered account name.
    static constexpr char kUserIdValue[] = "UserID";

    /// Reads the remembered account name into the network data, and clears its password field.
    explicit CLoginDlg(uint32_t clientVersion = 0);
    ~CLoginDlg() override;

    /// The one login window, or null.
    static CLoginDlg* GetInstance();

    void Login();
    /// The remembered name into the ID edit, the box checked and the password edit focused.
    void ShowRemembered(std::string_view accountName);
    /// The server refused the login: the password is emptied, and the password edit keeps the keyboard for the next
    /// try, through the boxes that tell why.
    void OnRefused();
    /// A box has closed and taken the keyboard with it: after a refusal or an empty field's notice, the first field
    /// still to fill takes it back.
    void RestoreInputFocus();

    std::string GetPasswordText() const;
    std::string GetIdText() const;

    void OnShow(CGUIObject* sender) override;
    void Update(bool& handled, bool& over) override;

    /// The password field of the account login: the first 16 bytes of the password's SHA-256 digest as 32 lower-case
    /// hexadecimal digits.
    static std::string PasswordField(std::string_view password);

protected:
    void OnControl(const ControlEvent& event) override;

private:
    void ForgetRememberedName();
    /// The name's field while it is empty, else the password's.
    CGUIEdit& FieldToFill();

    uint32_t m_clientVersion;
    /// A box of the login is up or has just gone, and the keyboard goes back to the field to fill.
    bool m_refocus = false;
};
