<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvCameraServer</name>
    <message>
        <source>Unable to start the server: %1.</source>
        <translation>Unable to start the server: %1.</translation>
    </message>
    <message>
        <source>The host was not found. Please check the host name and port settings.</source>
        <translation>The host was not found. Please check the host name and port settings.</translation>
    </message>
    <message>
        <source>The connection was refused by the peer. Make sure that the host name and port settings are correct.</source>
        <translation>The connection was refused by the peer. Make sure that the host name and port settings are correct.</translation>
    </message>
    <message>
        <source>The following error occurred: %1.</source>
        <translation>The following error occurred: %1.</translation>
    </message>
</context>
<context>
    <name>MvCameraServerHandler</name>
    <message>
        <source>Error: Cannot find network.</source>
        <translation>Error: Cannot find network.</translation>
    </message>
    <message>
        <source>Server stopped.</source>
        <translation>Server stopped.</translation>
    </message>
    <message>
        <source>Server is running.</source>
        <translation>Server is running.</translation>
    </message>
    <message>
        <source>Connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
</context>
<context>
    <name>MvGuiServer</name>
    <message>
        <source>Server stopped.</source>
        <translation>Server stopped.</translation>
    </message>
</context>
<context>
    <name>MvGuiServerData</name>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Serve on network</source>
        <translation>Serve on network</translation>
    </message>
    <message>
        <source>Network:</source>
        <translation>Network:</translation>
    </message>
    <message>
        <source>Network to use</source>
        <translation>Network to use</translation>
    </message>
    <message>
        <source>Selects existing network to use by the server</source>
        <translation>Selects existing network to use by the server</translation>
    </message>
    <message>
        <source>Server host name:</source>
        <translation>Server host name:</translation>
    </message>
    <message>
        <source>host name</source>
        <translation>host name</translation>
    </message>
    <message>
        <source>Local IP:</source>
        <translation>Local IP:</translation>
    </message>
    <message>
        <source>Server status:</source>
        <translation>Server status:</translation>
    </message>
    <message>
        <source>Running</source>
        <translation>Running</translation>
    </message>
    <message>
        <source>Connection status:</source>
        <translation>Connection status:</translation>
    </message>
    <message>
        <source>Not connected</source>
        <translation>Not connected</translation>
    </message>
    <message>
        <source>Port config:</source>
        <translation>Port config:</translation>
    </message>
    <message>
        <source>Stream Port</source>
        <translation>Stream Port</translation>
    </message>
    <message>
        <source>Video streaming port</source>
        <translation>Video streaming port</translation>
    </message>
    <message>
        <source>Port number for video streaming</source>
        <translation>Port number for video streaming</translation>
    </message>
    <message>
        <source>Tcp Port</source>
        <translation>Tcp Port</translation>
    </message>
    <message>
        <source>Tcp port number</source>
        <translation>Tcp port number</translation>
    </message>
    <message>
        <source>Tcp port number for connection to the server</source>
        <translation>Tcp port number for connection to the server</translation>
    </message>
</context>
<context>
    <name>MvLiveRelay</name>
    <message>
        <source>Camera server</source>
        <translation>Camera server</translation>
    </message>
    <message>
        <source>Server couldn&apos;t be started</source>
        <translation>Server couldn&apos;t be started</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Delay</source>
        <translation>Delay</translation>
    </message>
    <message>
        <source>Waiting for video transmission to be stopped. It may take some time. You should wait. If you are waiting too long you can abort, but it may leave communication in undefined state. Wait?</source>
        <translation>Waiting for video transmission to be stopped. It may take some time. You should wait. If you are waiting too long you can abort, but it may leave communication in undefined state. Wait?</translation>
    </message>
</context>
</TS>
