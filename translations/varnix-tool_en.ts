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
<context>
    <name>varnix::LoadFindingText</name>
    <message numerus="yes">
        <source>%1 (%n lines)</source>
        <translation>
            <numerusform>%1 (%n line)</numerusform>
            <numerusform>%1 (%n lines)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n lines of further keys</source>
        <translation>
            <numerusform>%1 and one line of another key</numerusform>
            <numerusform>%1 and %n lines of further keys</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comment lines: a save does not write them</source>
        <translation>
            <numerusform>One comment line: a save does not write it</numerusform>
            <numerusform>%n comment lines: a save does not write them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of other text: a save does not write them</source>
        <translation>
            <numerusform>One line of other text: a save does not write it</numerusform>
            <numerusform>%n lines of other text: a save does not write them</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnix::TFlyerForm1</name>
    <message numerus="yes">
        <source>the task “%1” with %n waypoint(s)</source>
        <translation>
            <numerusform>the task “%1” with %n waypoint</numerusform>
            <numerusform>the task “%1” with %n waypoints</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task declaration(s)</source>
        <translation>
            <numerusform>%n task declaration</numerusform>
            <numerusform>%n task declarations</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of other keys (%1)</source>
        <translation>
            <numerusform>%n line of another key (%1)</numerusform>
            <numerusform>%n lines of other keys (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comment line(s)</source>
        <translation>
            <numerusform>%n comment line</numerusform>
            <numerusform>%n comment lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n other line(s)</source>
        <translation>
            <numerusform>%n other line</numerusform>
            <numerusform>%n other lines</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>a task without a name with %n waypoint(s)</source>
        <translation>
            <numerusform>a task without a name with %n waypoint</numerusform>
            <numerusform>a task without a name with %n waypoints</numerusform>
        </translation>
    </message>
</context>
</TS>
