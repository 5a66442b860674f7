<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja">
<context>
    <name>MvProgressIndicator</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
</context>
<context>
    <name>MvToolBase</name>
    <message>
        <source>Expand / Collapse</source>
        <translation>展開 / 折りたたみ</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>リセット</translation>
    </message>
</context>
<context>
    <name>RkAppSettings</name>
    <message>
        <source>Could not find the standard path for image saving!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not find the standard location for video saving!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Permission to save settings missing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No write access to store settings!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No change access to store settings!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RkPresetData</name>
    <message>
        <source>Calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Image processing</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
