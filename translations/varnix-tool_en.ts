<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>varnix::CommandLine</name>
    <message numerus="yes">
        <source>Only one FILE can be opened; %n were given.</source>
        <translation>
            <numerusform>Only one FILE can be opened; %n was given.</numerusform>
            <numerusform>Only one FILE can be opened; %n were given.</numerusform>
        </translation>
    </message>
</context>
</TS>
