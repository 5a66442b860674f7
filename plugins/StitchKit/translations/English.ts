<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>MvGsManipVideoRect</name>
    <message>
        <source>Panorama</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>Painting mode.
Move the stage gently to compose the panorama.</source>
        <translation>Painting mode.
Move the stage gently to compose the panorama.</translation>
    </message>
    <message>
        <source>Painting mode. Your camera has a rolling shutter!
Move the stage gently to compose the panorama,                                   but pause periodically in order to insert the new image to the into the composition.</source>
        <translation>Painting mode. Your camera has a rolling shutter!
Move the stage gently to compose the panorama, but pause periodically in order to insert the new image into the composition.</translation>
    </message>
    <message>
        <source>Recovery mode.
Move the stage to fit the live view to underlying composition.                                 Alternatively pres REC to start painting from the current position.</source>
        <translation>Recovery mode.
Move the stage to fit the live view to underlying composition. Alternatively press &quot;REC&quot; to start painting from the current position.</translation>
    </message>
    <message>
        <source>Manual mode.
Drag the live view rectangle and drop to the area where it can match                               the existing composition to resume painting mode.</source>
        <translation>Drag the live view rectangle and drop to the area where it matches the existing composition to resume painting mode.</translation>
    </message>
    <message>
        <source>Manual mode.
Fit found! You may drop the rectangle to resume painting mode.</source>
        <translation>Manual mode.
Fit found! You may drop the rectangle to resume painting mode.</translation>
    </message>
    <message>
        <source>Low memory</source>
        <translation>Warning low memory!</translation>
    </message>
    <message>
        <source>Too much image memory used. Cannot continue safely.</source>
        <translation>Too much image memory used. Cannot continue safely. Please save Panorama image and start new creation.</translation>
    </message>
    <message>
        <source>Big image</source>
        <translation>Big image</translation>
    </message>
    <message>
        <source>Too big image would be created. Cannot extend the background.</source>
        <translation>Too big image would be created. Cannot extend the background. Please save composed Panorama image with &quot;STOP&quot; and start a new Panorama composition.</translation>
    </message>
</context>
<context>
    <name>MvGuiLiveCompUi</name>
    <message>
        <source>Crop after finish</source>
        <translation>Crop  on completion</translation>
    </message>
</context>
</TS>
