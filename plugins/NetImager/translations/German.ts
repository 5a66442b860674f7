<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>MvRemoteAccessory</name>
    <message>
        <source>Server not connected</source>
        <translation>Server nicht verbunden</translation>
    </message>
    <message>
        <source>Parameter not supported</source>
        <translation>Parameter nicht unterstützt</translation>
    </message>
    <message>
        <source>Invalid parameter value</source>
        <translation>Ungültiger Parameterwert</translation>
    </message>
</context>
<context>
    <name>RkRemoteCamDevice</name>
    <message>
        <source>No server response after changing rotation or size</source>
        <translation>Keine Antwort des Servers nach Änderung von Drehung oder Größe</translation>
    </message>
</context>
</TS>
