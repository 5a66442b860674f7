<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvGuiHeaderWindowUi</name>
    <message>
        <source>Magnifier/Selection/Hand Tool</source>
        <translation>Magnifier/Selection/Hand Tool</translation>
    </message>
    <message>
        <source>Rec/Live</source>
        <translation>Rec/Live</translation>
    </message>
    <message>
        <source>Fit to screen/1:1</source>
        <translation>Fit to screen/1:1</translation>
    </message>
    <message>
        <source>Live (fps)</source>
        <translation>Live (fps)</translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>100%</source>
        <translation>100%</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>Offline</translation>
    </message>
</context>
<context>
    <name>MvGuiTitleBarStripUi</name>
    <message>
        <source>Close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>LUMIDOR KESTRIX</source>
        <translation>LUMIDOR KESTRIX</translation>
    </message>
</context>
<context>
    <name>MvGuiToolBarUi</name>
    <message>
        <source>Open / Collapse Toolbar</source>
        <translation>Open / Collapse Toolbar (ctrl/cmd+T)</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>PrefStorageIndividualOptionsUi</name>
    <message>
        <source>File Save Settings</source>
        <translation>Individual File Save Settings</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Location</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Browse...</translation>
    </message>
    <message>
        <source>File Name (Prefix + 3-digit number)</source>
        <translation>File Name (file name composition + 3-digit number)</translation>
    </message>
    <message>
        <source>Order:</source>
        <translation>Order:</translation>
    </message>
    <message>
        <source>Barcode</source>
        <translation>Barcode | QR-code</translation>
    </message>
    <message>
        <source>Start Number:</source>
        <translation>Start Number:</translation>
    </message>
    <message>
        <source>Letters | Numbers</source>
        <translation>Letters | Numbers</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name | Date of Birth</translation>
    </message>
    <message>
        <source>Image Format</source>
        <translation>Image Format</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Show this dialog after capture</source>
        <translation>Show this dialog after capture</translation>
    </message>
    <message>
        <source>Create new target folder from file name</source>
        <translation>Create new target folder from file name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>PrefStorageIndividualOptions</name>
    <message>
        <source>High</source>
        <translation>high</translation>
    </message>
    <message>
        <source>Middle</source>
        <translation>middle</translation>
    </message>
    <message>
        <source>Low</source>
        <translation>low</translation>
    </message>
    <message>
        <source>Incorrect file name</source>
        <translation>Incorrect file name</translation>
    </message>
    <message>
        <source>No perrmision to write file or incorrect character(s) in the file components.</source>
        <translation>No permision to write file or incorrect character(s) in the file components.</translation>
    </message>
    <message>
        <source>Individual Save Options Info</source>
        <translation>Individual Save Options Info</translation>
    </message>
    <message>
        <source>Individual-Save-Option-Text</source>
        <translation>The “Individual Save Option” enables user to store images by individual given naming structure and folders.
Furthermore, a barcode scanner input can be used to change image naming work-flow optimized.

The dialog is separated by 4 sections. It contains all options to store media files by individual file name structure.

Location:
To select target path; click on “Browse” button to navigate to media target folder.

File Name:
The file name structure can be contain up to 4 parts:
•	Barcode text field – will be automatically filled in by scan of connected Barcode scanner device or enter manually by user for e.g. patient ID or experiment number etc.
•	Letters | Number field – can be filled by user individually e.g. date of birth or address
•	Name field – can be filled by user individually e.g. patient name, fall number etc.
•	Start Number – to set image start number for counter (3 digits)

With option “Order” – the structure and order for file name will be defined as follows:
•	Order: (0) – equates field not used (deactivated)
•	Order: (1) – equates first section of naming structure
•	Order: (2) – equates second section of naming structure
•	Order: (3) – equates third section of naming structure

In case ALL File name text boxes are deactivated (with Order: 0 | 0 | 0), only Image counter number will be used for file name.
By change of naming structure or content the image start number for counter will be reset to default value (#001) automatically by software.

Note: An underscore “_” will be added automatically to combine folder name and file name.
To avoid storage issues with OS a warning message will appear if special characters are used for edit boxes! Please remove special characters from dialog.

Image Format:
To pre-select the file format and format option.
Supported file format and options are similar to auto save (format: jpg, bmp, png, tif | quality: high, medium, low or 8 bit &amp; 16 bit)

Options:
Activate Check box “Show this dialog after capture” – to review all settings before file will be stored.
(Deactivated in default)

Activate Check box to create a new target folder from given file name "structure".
A new sub-folder will be created under selected target path after change of each name structure. (Deactivated in default)
</translation>
    </message>
    <message>
        <source>Open Directory</source>
        <translation>Open Directory</translation>
    </message>
</context>
<context>
    <name>DeviceConfigurationPage</name>
    <message>
        <source>Whiteshading-Help-Text</source>
        <translation>White shading evens out the brightness of the live and captured images: it corrects vignetting of the TV adapter and uneven illumination of the field of view.

To prepare it, move to a free area of the slide without any specimen, so that only the illumination is seen, and set the exposure so that the image is well exposed but nowhere overexposed. Then press &quot;Calibrate White Shading&quot; and wait until the calibration has ended; the date and time of the last calibration appear under the section.

Select &quot;On&quot; to switch the correction on. Calibrate again after changing the objective, the illumination or the TV adapter.</translation>
    </message>
</context>
<context>
    <name>PrefCameraPage</name>
    <message>
        <source>Blackshading-Help-Text</source>
        <translation>Black shading reduces the sensor noise that shows in long exposures by subtracting a black reference image from the live and captured images.

Each camera needs its own reference. To create one, keep all light off the sensor (close the shutter or cover the camera) and press &quot;Calibrate Black Shading&quot;. The date and time of the last reference appear under the section.

&quot;On&quot; applies the reference. A grey (disabled) selection means that no reference exists yet.

Depending on the camera type, creating a reference can take up to 30 minutes.</translation>
    </message>
</context>
<context>
    <name>MvDeviceSetManager</name>
    <message>
        <source>Exposure</source>
        <translation>Exposure</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Color</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
</context>
<context>
    <name>MvGuiStatusBar</name>
    <message>
        <source>Helpbar_Description data </source>
        <translation>Description: a text stored with every image saved; type a new one or pick an earlier one</translation>
    </message>
    <message>
        <source>Helpbar_Camera selected</source>
        <translation>Device set in use: pick another to switch camera and settings</translation>
    </message>
    <message>
        <source>Helpbar_MAgnification </source>
        <translation>Objective in use: its calibration sets the scale of measurements and of the scale bar</translation>
    </message>
    <message>
        <source>Helpbar_Scale func</source>
        <translation>Scale bar: drag it onto the image to place a scale bar</translation>
    </message>
</context>
</TS>
