<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvGsManipZVideoRect</name>
    <message>
        <source>Z-Stacking</source>
        <translation>Z-Stacking / EDF</translation>
    </message>
    <message>
        <source>Low memory</source>
        <translation>Warning: low memory</translation>
    </message>
    <message>
        <source>Too much image memory used. Cannot use more layers.</source>
        <translation>Too much image memory used. Cannot use more layers.</translation>
    </message>
</context>
<context>
    <name>MvGuiZStackingUi</name>
    <message>
        <source>Composition mode</source>
        <translation>Composition mode</translation>
    </message>
    <message>
        <source>Fast composition mode</source>
        <translation>Fast composition mode(without correction for parallax shift)</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>Fast</translation>
    </message>
    <message>
        <source>Precision composition mode</source>
        <translation>Precision composition mode with correction for parallax shift of e.g. stereomicroscopes</translation>
    </message>
    <message>
        <source>Precision composition mode.</source>
        <translation>Precision composition mode with correction for parallax shift of e.g. stereomicroscopes.</translation>
    </message>
    <message>
        <source>Precise</source>
        <translation>Precise (parallax correction)</translation>
    </message>
</context>
</TS>
