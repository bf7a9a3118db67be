/*
 * Numbers the dialog's resources and controls for both the C++ code and the resource script, which
 * have to agree on them.
 */
#pragma once

// The program's own resources. The resource compiler reads this file too, hence the macros.

#define IDD_OPTIONS 100
#define IDI_PROGRAM 101
#define IDS_MIN_DEPTH_BITS 102
#define IDS_MIN_STENCIL_BITS 103

#define IDC_OS 1000
#define IDC_MEMORY 1001
#define IDC_PROCESSOR 1002
#define IDC_DISK 1003
#define IDC_DIRECTX 1004
#define IDC_SOUND_CARD 1005
#define IDC_ADAPTER 1006
#define IDC_RESOLUTION 1007
#define IDC_DEPTH 1008
#define IDC_REFRESH 1009
#define IDC_SUMMARY 1010
#define IDC_CHARACTER_SHADOWS 1012
#define IDC_HOUSE_SHADOWS 1013
#define IDC_VIEW_RANGE 1014
#define IDC_TEXTURES 1015
#define IDC_PLANTS 1016
#define IDC_SCREEN_EFFECT 1017
#define IDC_WATER_EFFECT 1018
#define IDC_GLOW 1019
#define IDC_WEATHER 1020
#define IDC_WINDOW_MODE 1021
#define IDC_LANGUAGE 1022
#define IDC_MULTI_LANGUAGE 1074
#define IDC_HINT 1100
#define IDC_PAGES 1101

// Labels sit 50 above their controls: 1000 has 1050, and 1022 has 1072. A new labelled control
// needs that second number free too.
#define LABEL_OF(control) (control + 50)
