/*
 * A dialog that owns the bitmap it is given, paints it and counts timer ticks towards its own
 * closing.
 */
#pragma once

#include "common/platform/dialog/Dialog.h"
#include "login/controls/Drawing.h"

/// Shows a picture for about two seconds.
class CSplashDlg : public CDialog
{
public:
    explicit CSplashDlg(UniqueBitmap picture);

private:
    void OnInitDialog() override;
    std::optional<LRESULT> OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    UniqueBitmap m_picture;
    int m_ticks = 0;
};
