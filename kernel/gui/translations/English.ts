<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvProgressIndicator</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MvToolBase</name>
    <message>
        <source>Expand / Collapse</source>
        <translation>Expand / Collapse</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
</context>
<context>
    <name>RkAppSettings</name>
    <message>
        <source>Could not find the standard path for image saving!</source>
        <translation>Could not find the standard path for image saving!</translation>
    </message>
    <message>
        <source>Could not find the standard location for video saving!</source>
        <translation>Could not find the standard location for video saving!</translation>
    </message>
    <message>
        <source>Permission to save settings missing</source>
        <translation>Permission to save settings missing</translation>
    </message>
    <message>
        <source>No write access to store settings!</source>
        <translation>No write access to store settings!</translation>
    </message>
    <message>
        <source>No change access to store settings!</source>
        <translation>No change access to store settings!</translation>
    </message>
</context>
<context>
    <name>RkPresetData</name>
    <message>
        <source>Calibration</source>
        <translation>Calibration</translation>
    </message>
    <message>
        <source>Image processing</source>
        <translation>Image processing</translation>
    </message>
</context>
</TS>
