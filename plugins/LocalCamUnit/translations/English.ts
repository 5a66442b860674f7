<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvLumidorDevice</name>
    <message>
        <source>USB3 Camera connected to an USB2 Port!!</source>
        <translation>USB3 Camera connected to an USB2 Port!!</translation>
    </message>
    <message>
        <source>Camera has insufficcient power supply. Functionality can be limited.</source>
        <translation>Camera has insufficcient power supply. Functionality can be limited.</translation>
    </message>
    <message>
        <source>From white balance</source>
        <translation>From white balance</translation>
    </message>
    <message>
        <source>From illumination</source>
        <translation>From illumination</translation>
    </message>
    <message>
        <source>User matrix</source>
        <translation>User matrix</translation>
    </message>
    <message>
        <source>2800K</source>
        <translation>2800K</translation>
    </message>
    <message>
        <source>3200K</source>
        <translation>3200K</translation>
    </message>
    <message>
        <source>5000K</source>
        <translation>5000K</translation>
    </message>
    <message>
        <source>Error wrong shading type!</source>
        <translation>Error wrong shading type!</translation>
    </message>
    <message>
        <source>Cannot create Blackshading because of too warm camera!</source>
        <translation>Cannot create Blackshading because of too warm camera!</translation>
    </message>
    <message>
        <source>Cannot create Blackshading because of too bright image!</source>
        <translation>Cannot create Blackshading because of too bright image!</translation>
    </message>
    <message>
        <source>Cannot create Whiteshading because of too dark image!</source>
        <translation>Cannot create Whiteshading because of too dark image!</translation>
    </message>
    <message>
        <source>Cannot create Whiteshading because of too bright image!</source>
        <translation>Cannot create Whiteshading because of too bright image!</translation>
    </message>
    <message>
        <source>Cannot auto setup because of too dark image!</source>
        <translation>Cannot auto setup because of too dark image!</translation>
    </message>
    <message>
        <source>Cannot auto setup because of too bright image!</source>
        <translation>Cannot auto setup because of too bright image!</translation>
    </message>
    <message>
        <source>Auto setup aborted!</source>
        <translation>Auto setup aborted!</translation>
    </message>
</context>
</TS>
