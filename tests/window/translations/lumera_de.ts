<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- A language the program does not have, for the test that a translation file alone adds a
     language (extra_language_test.cpp): a few texts, the rest left to the Czech source. -->
<TS version="2.1" language="de" sourcelanguage="cs">
<context>
    <name>lumera::MainWindow</name>
    <message>
        <source>Vykreslit</source>
        <translation>Zeichnen</translation>
    </message>
    <message>
        <source>&amp;Nástroje</source>
        <translation>&amp;Werkzeuge</translation>
    </message>
</context>
</TS>
