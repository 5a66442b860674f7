#pragma once

// The MFC stand-in: what the bridge's MFC code calls, on win32's window core.
#include "afxstr.h"
#include "mfcctrl.h"
#include "mfcdialog.h"
#include "mfcthread.h"
#include "mfctray.h"
#include "mfcuser.h"
#include "mfcuser32.h"
#include "mfctab.h"
#include "mfcwnd.h"
#include "mfcworker.h"
#include "mfcrawinput.h"
#include "mfcwndstate.h"
#include "mfcbcmenu.h"
#include "mfcshell.h"
#include "mfctoolbar.h"
