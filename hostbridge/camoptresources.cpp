// The options window's resources: dialog templates, menu, toolbar, status texts and icons.
#include "aboutdlg.h"
#include "camopt.h"

namespace {

using C = CCamOpt;

const std::vector<MfcMenuEntry> kMenu = {
    {0, "File", 0,
     {{C::ID_FILE_LOAD, "Load", 0, {}},
      {0, "", 0, {}},
      {C::ID_FILE_SAVE, "Save", 0, {}},
      {C::ID_FILE_SAVEAS, "SaveAs", 0, {}},
      {0, "", 0, {}},
      {C::ID_SAVE_IMAGE_AS, "Save Image As", 0, {}},
      {0, "", 0, {}},
      {C::ID_EXIT, "Exit", 0, {}}}},
    {0, "Camera", 0,
     {{C::ID_SET_DEFAULTS, "Set all Parameters as Defaults", 0, {}},
      {C::ID_GET_DEFAULTS, "Get all Parameters from Defaults", 0, {}},
      {0, "", 0, {}},
      {C::ID_START_STOP, "Start / Stop", MF_CHECKED, {}},
      {C::ID_CAPTURE, "Capture", 0, {}},
      {C::ID_GREY_BALANCE, "Set grey balance", 0, {}},
      {C::ID_GRAY_COLOR, "Gray/Color Mode", 0, {}},
      {0, "", 0, {}},
      {C::ID_SHOW_PREVIEW, "Show Preview", MF_CHECKED, {}},
      {C::ID_MAGNIFIER, "Activate magnifier", 0, {}}}},
    {0, "Help", 0, {{C::ID_ABOUT, "About", 0, {}}}},
};

const struct
{
    UINT id;
    const char* text;
} kStatusTexts[] = {
    {C::ID_FILE_LOAD, "Load option file"},
    {C::ID_FILE_SAVE, "Save option file"},
    {C::ID_FILE_SAVEAS, "Save option file as"},
    {C::ID_SAVE_IMAGE_AS, "Save image as jpg or bmp"},
    {C::ID_EXIT, "Close Property"},
    {C::ID_SET_DEFAULTS, "Set all parameters to defaults"},
    {C::ID_GET_DEFAULTS, "Get all parameters from defaults"},
    {C::ID_START_STOP, "Start/Stop Live"},
    {C::ID_CAPTURE, "Capture a single image with pre selected capture reesolution"},
    {C::ID_GREY_BALANCE, "Set grey balance"},
    {C::ID_GRAY_COLOR, "Gray/Color mode"},
    {C::ID_SHOW_PREVIEW, "Show Preview"},
    {C::ID_MAGNIFIER, "Show/Hide magnifier"},
};

// Our own simple drawings: a colour and a letter per icon.
const struct
{
    UINT id;
    COLORREF colour;
    char glyph;
} kIcons[] = {
    {6004, RGB(0, 90, 160), 'H'},    // window
    {6041, RGB(0, 140, 60), '>'},    // start
    {6042, RGB(180, 40, 40), '#'},   // stop
    {6043, RGB(0, 110, 170), '+'},   // magnifier on
    {6044, RGB(90, 90, 90), '+'},    // magnifier off
    {6045, RGB(0, 90, 160), 'S'},    // save
    {6046, RGB(200, 140, 0), 'i'},   // pick on, about
    {6047, RGB(120, 120, 120), 'i'}, // pick off
    {6048, RGB(110, 110, 110), 'G'}, // grey
    {6049, RGB(190, 60, 140), 'C'},  // colour
    {6050, RGB(60, 60, 160), 'c'},   // capture
    {6051, RGB(100, 70, 40), 'D'},   // defaults
    {6052, RGB(40, 100, 100), 'I'},  // save image
};

bool registerResources()
{
    mfcRegisterDialogTemplate({CCamOpt::IDD, "USB 3.0 Camera", 279, 389, 0, "Arial"});
    mfcRegisterDialogTemplate({CAboutDlg::IDD, "About USB 3.0 Camera", 170, 62, DS_CENTER, "Arial"});
    mfcRegisterMenuResource(CCamOpt::kMenuId, kMenu);
    for (const auto& icon : kIcons)
        mfcSetIconResource(icon.id, icon.colour, icon.glyph);
    for (const auto& text : kStatusTexts)
        mfcSetStringResource(text.id, text.text);
    MfcToolBarResource toolBar;
    toolBar.buttonWidth = 45;
    toolBar.buttonHeight = 30;
    const UINT buttons[] = {C::ID_FILE_SAVE,   C::ID_GRAY_COLOR,   C::ID_START_STOP,
                            C::ID_CAPTURE,     C::ID_SET_DEFAULTS, C::ID_GET_DEFAULTS,
                            C::ID_MAGNIFIER,   C::ID_SAVE_IMAGE_AS, C::ID_GREY_BALANCE};
    const UINT images[] = {6045, 6049, 6041, 6050, 6051, 6051, 6044, 6052, 6047};
    for (UINT id : buttons) {
        if (!toolBar.commands.empty())
            toolBar.commands.push_back(0);
        toolBar.commands.push_back(id);
    }
    toolBar.images.assign(std::begin(images), std::end(images));
    mfcRegisterToolBarResource(CCamOpt::kToolBarId, toolBar);
    return true;
}

} // namespace

// Once, before the first window is made.
bool CamOptResourcesRegistered()
{
    static const bool registered = registerResources();
    return registered;
}
