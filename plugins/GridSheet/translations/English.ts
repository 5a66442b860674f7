<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvGridSheet</name>
    <message>
        <source>Report tool</source>
        <translation>Report</translation>
    </message>
</context>
<context>
    <name>MvGuiReportToolUi</name>
    <message>
        <source>Exposure:</source>
        <translation>Exp. Time:</translation>
    </message>
    <message>
        <source>XMP view</source>
        <translation>XMP Metadata view</translation>
    </message>
    <message>
        <source>Options view</source>
        <translation>Software settings view</translation>
    </message>
    <message>
        <source>Opens XMP metadata tree view</source>
        <translation>Opens XMP Metadata tree view</translation>
    </message>
    <message>
        <source>Opens software options tree view</source>
        <translation>Opens Software options tree view</translation>
    </message>
</context>
<context>
    <name>MvMediaInfoView</name>
    <message>
        <source>XMP metadata</source>
        <translation>XMP Metadata</translation>
    </message>
</context>
<context>
    <name>MvOptionsView</name>
    <message>
        <source>Current settings</source>
        <translation>Current Software settings</translation>
    </message>
</context>
<context>
    <name>MvDataTable</name>
    <message>
        <source>Max</source>
        <translation>Max.</translation>
    </message>
    <message>
        <source>Min</source>
        <translation>Min.</translation>
    </message>
    <message>
        <source>Set color</source>
        <translation>Set colour</translation>
    </message>
    <message>
        <source>Std dev.</source>
        <translation>Std dev. (σ)</translation>
    </message>
</context>
<context>
    <name>ColorPickerPopup</name>
    <message>
        <source>Custom</source>
        <translation>Colour Select</translation>
    </message>
</context>
</TS>
