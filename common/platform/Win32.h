#pragma once

// The one door to the Windows headers. Text is multibyte throughout, so calls name the A or W function that they mean,
// and the macros that would otherwise rename our own members are removed.

#include <winsock2.h>

#include <windows.h>

#include <mmsystem.h>
#include <objbase.h>

#undef CopyFile
#undef CreateDialog
#undef CreateDirectory
#undef CreateEvent
#undef CreateFile
#undef CreateFont
#undef CreateWindow
#undef DeleteFile
#undef DispatchMessage
#undef DrawState
#undef DrawText
#undef FindResource
#undef FindText
#undef FindWindow
#undef FormatMessage
#undef GetCharWidth
#undef GetClassName
#undef GetCurrentTime
#undef GetMessage
#undef GetObject
#undef GetTextMetrics
#undef GetUserName
#undef GetWindowText
#undef LoadBitmap
#undef LoadCursor
#undef LoadIcon
#undef LoadImage
#undef LoadString
#undef MessageBox
#undef MoveFile
#undef PlaySound
#undef PostMessage
#undef SendMessage
#undef SetWindowText
#undef TextOut
#undef Yield
