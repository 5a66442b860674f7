<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>MvGuiTitleBarStripUi</name>
    <message>
        <source>LUMIDOR KESTRIX</source>
        <translation>LUMIDOR KESTRIX</translation>
    </message>
</context>
</TS>
