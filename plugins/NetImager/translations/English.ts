<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvRemoteAccessory</name>
    <message>
        <source>Server not connected</source>
        <translation>Server not connected</translation>
    </message>
    <message>
        <source>Parameter not supported</source>
        <translation>Parameter not supported</translation>
    </message>
    <message>
        <source>Invalid parameter value</source>
        <translation>Invalid parameter value</translation>
    </message>
</context>
<context>
    <name>RkRemoteCamDevice</name>
    <message>
        <source>No server response after changing rotation or size</source>
        <translation>No server response after changing rotation or size</translation>
    </message>
</context>
</TS>
