<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>MvCtrlGui</name>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>soft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>middle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>strong</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvCtrlGuiUi</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exposure Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gain</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ocular View</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black point</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black level</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>off</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White Balance pipette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Balance pipette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black Balance pipette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expert reset</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvFrequencyDialogUi</name>
    <message>
        <source>Wavelength Selector</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Wavelength</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> nm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvGalleryWindow</name>
    <message>
        <source>preview merged image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too much image memory used. Cannot make more snapshots.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvGalleryWindowUi</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remove selected filter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>clear selected image</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvGuiAddUi</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> click here</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>to add filter</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvGuiSnapshotUi</name>
    <message>
        <source>Filterset 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterset 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterset 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterset 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterset 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterset 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Filterset 7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MvMultifluorescence</name>
    <message>
        <source>Multifluorescence</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low memory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Too much image memory used. Cannot make more snapshots.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Snapshot failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unknown image format Image.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
