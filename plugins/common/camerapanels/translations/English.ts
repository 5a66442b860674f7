<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvGuiLumidorColorUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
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
        <source>Color Balance</source>
        <translation>Color Balance</translation>
    </message>
    <message>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Cyan - Red</source>
        <translation>Cyan - Red</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>M</source>
        <translation>M</translation>
    </message>
    <message>
        <source>Megenta - Green</source>
        <translation>Megenta - Green</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>Yellow - Blue</source>
        <translation>Yellow - Blue</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
</context>
<context>
    <name>MvGuiLumidorEffectUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Sharpen</source>
        <translation>Sharpen</translation>
    </message>
    <message>
        <source>Dynamic</source>
        <translation>Dynamic</translation>
    </message>
    <message>
        <source>off</source>
        <translation>off</translation>
    </message>
    <message>
        <source>Noise Reduction</source>
        <translation>Noise Reduction</translation>
    </message>
</context>
<context>
    <name>MvGuiLumidorEffect</name>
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
    <name>MvGuiLumidorExposureUi</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>Auto</translation>
    </message>
    <message>
        <source>Auto Exposure</source>
        <translation>Auto Exposure</translation>
    </message>
    <message>
        <source>Expert</source>
        <translation>Expert</translation>
    </message>
    <message>
        <source>Expert Exposure</source>
        <translation>Expert Exposure</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensity</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Auto Exposure Time</source>
        <translation>Auto Exposure Time</translation>
    </message>
    <message>
        <source>Ocular view</source>
        <translation>Ocular view</translation>
    </message>
    <message>
        <source>Auto setup</source>
        <translation>Auto setup</translation>
    </message>
    <message>
        <source>Gray Balance pipette</source>
        <translation>Gray Balance pipette</translation>
    </message>
    <message>
        <source>Auto reset</source>
        <translation>Auto reset</translation>
    </message>
    <message>
        <source>Expert Exposure Time</source>
        <translation>Expert Exposure Time</translation>
    </message>
    <message>
        <source>ms</source>
        <translation>ms</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>Black point</source>
        <translation>Black point</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Black level</source>
        <translation>Black level</translation>
    </message>
    <message>
        <source>White Balance pipette</source>
        <translation>White Balance pipette</translation>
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
    <name>MvGuiLumidorExposure</name>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Auto setup</source>
        <translation>Auto setup</translation>
    </message>
</context>
</TS>
