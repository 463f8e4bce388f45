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
    <name>varnix::DeviceRuleText</name>
    <message numerus="yes">
        <source>This file holds a task declaration without a name, with %n waypoints (%1 of %2 bytes).</source>
        <translation>
            <numerusform>This file holds a task declaration without a name, with one waypoint (%1 of %2 bytes).</numerusform>
            <numerusform>This file holds a task declaration without a name, with %n waypoints (%1 of %2 bytes).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This file holds the task declaration %1 with %n waypoints (%2 of %3 bytes).</source>
        <translation>
            <numerusform>This file holds the task declaration %1 with one waypoint (%2 of %3 bytes).</numerusform>
            <numerusform>This file holds the task declaration %1 with %n waypoints (%2 of %3 bytes).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Task declaration %1: %n waypoints, %2 of %3 bytes</source>
        <translation>
            <numerusform>Task declaration %1: one waypoint, %2 of %3 bytes</numerusform>
            <numerusform>Task declaration %1: %n waypoints, %2 of %3 bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n waypoint lines stand before any NEWTASK line, so they belong to no task.</source>
        <translation>
            <numerusform>One waypoint line stands before any NEWTASK line, so it belongs to no task.</numerusform>
            <numerusform>%n waypoint lines stand before any NEWTASK line, so they belong to no task.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n lines: %2</source>
        <comment>a keyword, how many lines: the rule</comment>
        <translation>
            <numerusform>%1 in one line: %2</numerusform>
            <numerusform>%1 in %n lines: %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>A save leaves %n task declarations out unless you tick the box below.</source>
        <translation>
            <numerusform>A save leaves it out unless you tick the box below.</numerusform>
            <numerusform>A save leaves them out unless you tick the box below.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n others</source>
        <comment>the first of many characters</comment>
        <translation>
            <numerusform>%1 and one other</numerusform>
            <numerusform>%1 and %n others</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnix::DeviceWindow</name>
    <message numerus="yes">
        <source>%n change(s) sent, each confirmed by the device.</source>
        <translation>
            <numerusform>%n change sent, confirmed by the device.</numerusform>
            <numerusform>%n changes sent, each confirmed by the device.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n change(s) confirmed by the device; the device refused the others.</source>
        <translation>
            <numerusform>%1 of %n change confirmed by the device; the device refused the others.</numerusform>
            <numerusform>%1 of %n changes confirmed by the device; the device refused the others.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) differ.</source>
        <translation>
            <numerusform>%n setting differs.</numerusform>
            <numerusform>%n settings differ.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Send %n change(s) to the device on %1?</source>
        <translation>
            <numerusform>Send %n change to the device on %1?</numerusform>
            <numerusform>Send %n changes to the device on %1?</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>varnix::FileQuestions</name>
    <message numerus="yes">
        <source>a task without a name with %n waypoint(s)</source>
        <translation>
            <numerusform>a task without a name with %n waypoint</numerusform>
            <numerusform>a task without a name with %n waypoints</numerusform>
        </translation>
    </message>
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
    <message numerus="yes">
        <source>%n lines of %1</source>
        <translation>
            <numerusform>one line of %1</numerusform>
            <numerusform>%n lines of %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of keys that are no setting of this editor: %1; a save does not write them</source>
        <translation>
            <numerusform>%1: not a setting of this editor; a save does not write it</numerusform>
            <numerusform>%n lines of keys that are no setting of this editor: %1; a save does not write them</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>and %n more</numerusform>
            <numerusform>and %n more</numerusform>
        </translation>
    </message>
</context>
</TS>
