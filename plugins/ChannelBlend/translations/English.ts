<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvCtrlGui</name>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>soft</source>
        <translation>soft</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>middle</translation>
    </message>
    <message>
        <source>strong</source>
        <translation>strong</translation>
    </message>
</context>
<context>
    <name>MvCtrlGuiUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Exposure Time</source>
        <translation>Exposure Time</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>Contrast</translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation>Saturation</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>Noise Reduction</translation>
    </message>
    <message>
        <source>Ocular View</source>
        <translation>Ocular View</translation>
    </message>
    <message>
        <source>Black point</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>Black level</source>
        <translation>Black level</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>White Balance pipette</source>
        <translation>White Balance pipette</translation>
    </message>
    <message>
        <source>Gray Balance pipette</source>
        <translation>Gray Balance pipette</translation>
    </message>
    <message>
        <source>Black Balance pipette</source>
        <translation>Black Balance pipette</translation>
    </message>
    <message>
        <source>Expert reset</source>
        <translation>Expert reset</translation>
    </message>
</context>
<context>
    <name>MvFrequencyDialogUi</name>
    <message>
        <source>Wavelength Selector</source>
        <translation>Wavelength Selector</translation>
    </message>
    <message>
        <source>Wavelength</source>
        <translation>Wavelength</translation>
    </message>
    <message>
        <source> nm</source>
        <translation> nm</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MvGalleryWindow</name>
    <message>
        <source>preview merged image</source>
        <translation>preview merged image</translation>
    </message>
    <message>
        <source>Low memory</source>
        <translation>Low memory</translation>
    </message>
    <message>
        <source>Too much image memory used. Cannot make more snapshots.</source>
        <translation>Too much image memory used. Cannot make more snapshots.</translation>
    </message>
</context>
<context>
    <name>MvGalleryWindowUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Remove selected filter</source>
        <translation>Remove selected filter</translation>
    </message>
    <message>
        <source>clear selected image</source>
        <translation>clear selected image</translation>
    </message>
</context>
<context>
    <name>MvGuiAddUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source> click here</source>
        <translation> click here</translation>
    </message>
    <message>
        <source>to add filter</source>
        <translation>to add filter</translation>
    </message>
</context>
<context>
    <name>MvGuiSnapshotUi</name>
    <message>
        <source>Filterset 1</source>
        <translation>Filterset 1</translation>
    </message>
    <message>
        <source>Filterset 2</source>
        <translation>Filterset 2</translation>
    </message>
    <message>
        <source>Filterset 3</source>
        <translation>Filterset 3</translation>
    </message>
    <message>
        <source>Filterset 4</source>
        <translation>Filterset 4</translation>
    </message>
    <message>
        <source>Filterset 5</source>
        <translation>Filterset 5</translation>
    </message>
    <message>
        <source>Filterset 6</source>
        <translation>Filterset 6</translation>
    </message>
    <message>
        <source>Filterset 7</source>
        <translation>Filterset 7</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>MvMultifluorescence</name>
    <message>
        <source>Multifluorescence</source>
        <translation>Multifluorescence</translation>
    </message>
    <message>
        <source>Low memory</source>
        <translation>Low memory</translation>
    </message>
    <message>
        <source>Too much image memory used. Cannot make more snapshots.</source>
        <translation>Too much image memory used. Cannot make more snapshots.</translation>
    </message>
    <message>
        <source>Snapshot failed</source>
        <translation>Snapshot failed</translation>
    </message>
    <message>
        <source>Snapshot failed.</source>
        <translation>Snapshot failed.</translation>
    </message>
    <message>
        <source>Unknown format</source>
        <translation>Unknown format</translation>
    </message>
    <message>
        <source>Unknown image format Image.</source>
        <translation>Unknown image format Image.</translation>
    </message>
</context>
</TS>
