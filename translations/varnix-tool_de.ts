<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>FlyerForm1</name>
    <message>
        <source>Varnix traffic awareness systems</source>
        <translation>Varnix Verkehrswarnsysteme</translation>
    </message>
    <message>
        <source>Overview</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Grundeinstellungen</translation>
    </message>
    <message>
        <source>Logger Settings</source>
        <translation>Logger-Einstellungen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Writes a mail to the maker&apos;s support</source>
        <translation>Schreibt eine E-Mail an den Support des Herstellers</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Baud Rate</source>
        <translation>Baudrate</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Datensätze</translation>
    </message>
    <message>
        <source>Area</source>
        <translation>Funkbereich</translation>
    </message>
    <message>
        <source>Traffic Information Range</source>
        <translation>Verkehrsinfo-Reichweite</translation>
    </message>
    <message>
        <source>Aircraft Type</source>
        <translation>Luftfahrzeugart</translation>
    </message>
    <message>
        <source>Logging Interval</source>
        <translation>Log-Intervall</translation>
    </message>
    <message>
        <source>Front panel of the Varnix device</source>
        <translation>Vorderseite des Varnix-Geräts</translation>
    </message>
    <message>
        <source>Comm</source>
        <translation>Schnittstelle</translation>
    </message>
    <message>
        <source>Baud Rate:</source>
        <translation>Baudrate:</translation>
    </message>
    <message>
        <source>Messages:</source>
        <translation>Datensätze:</translation>
    </message>
    <message>
        <source>Radio Settings</source>
        <translation>Funkeinstellungen</translation>
    </message>
    <message>
        <source>Area:</source>
        <translation>Funkbereich:</translation>
    </message>
    <message>
        <source>Traffic Information Range:</source>
        <translation>Verkehrsinfo-Reichweite:</translation>
    </message>
    <message>
        <source>Competition Mode</source>
        <translation>Wettbewerbsmodus</translation>
    </message>
    <message>
        <source>Device ID for Radio Communication:</source>
        <translation>Geräte-ID für den Funkverkehr:</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>ICAO Aircraft Address</source>
        <translation>ICAO-Adresse</translation>
    </message>
    <message>
        <source>Device ID</source>
        <translation>Geräte-ID</translation>
    </message>
    <message>
        <source>Where to find the aircraft address</source>
        <translation>Wo die ICAO-Luftfahrzeugadresse zu finden ist</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Logging Interval:</source>
        <translation>Log-Intervall:</translation>
    </message>
    <message>
        <source>Logging activated</source>
        <translation>Aufzeichnung aktiv</translation>
    </message>
    <message>
        <source>Pilot and Aircraft</source>
        <translation>Pilot und Luftfahrzeug</translation>
    </message>
    <message>
        <source>Pilot Name:</source>
        <translation>Pilotenname:</translation>
    </message>
    <message>
        <source>Pilot Name</source>
        <translation>Pilotenname</translation>
    </message>
    <message>
        <source>Aircraft Registration:</source>
        <translation>Kennzeichen:</translation>
    </message>
    <message>
        <source>Aircraft Registration</source>
        <translation>Kennzeichen</translation>
    </message>
    <message>
        <source>Aircraft Type (Logger Settings)</source>
        <translation>Luftfahrzeugmuster</translation>
    </message>
    <message>
        <source>Competition Class:</source>
        <translation>Wettbewerbsklasse:</translation>
    </message>
    <message>
        <source>Competition Class</source>
        <translation>Wettbewerbsklasse</translation>
    </message>
    <message>
        <source>Competition Id:</source>
        <translation>Wettbewerbskennung:</translation>
    </message>
    <message>
        <source>Competition Id</source>
        <translation>Wettbewerbskennung</translation>
    </message>
    <message>
        <source>Aircraft Type:</source>
        <comment>the kind of aircraft: glider, helicopter, balloon</comment>
        <translation>Luftfahrzeugart:</translation>
    </message>
    <message>
        <source>Aircraft Type:</source>
        <comment>the aircraft&apos;s model as the flight log names it, e.g. ASK 21</comment>
        <translation>Luftfahrzeugmuster:</translation>
    </message>
</context>
<context>
    <name>varnix::ChoiceTexts</name>
    <message>
        <source>2000m</source>
        <translation>2000 m</translation>
    </message>
    <message>
        <source>2500m</source>
        <translation>2500 m</translation>
    </message>
    <message>
        <source>3000m</source>
        <translation>3000 m</translation>
    </message>
    <message>
        <source>3500m</source>
        <translation>3500 m</translation>
    </message>
    <message>
        <source>4000m</source>
        <translation>4000 m</translation>
    </message>
    <message>
        <source>5000m</source>
        <translation>5000 m</translation>
    </message>
    <message>
        <source>4800</source>
        <translation>4800</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>28800</source>
        <translation>28800</translation>
    </message>
    <message>
        <source>38400</source>
        <translation>38400</translation>
    </message>
    <message>
        <source>57600</source>
        <translation>57600</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>Navigation and Flarm</source>
        <translation>Navigation und Flarm</translation>
    </message>
    <message>
        <source>Navigation only</source>
        <translation>nur Navigation</translation>
    </message>
    <message>
        <source>Flarm only</source>
        <translation>nur Flarm</translation>
    </message>
    <message>
        <source>Automatic (recommended)</source>
        <translation>Automatisch (empfohlen)</translation>
    </message>
    <message>
        <source>Rest of the world (868.0 - 868.6 MHz)</source>
        <translation>Übrige Welt (868,0–868,6 MHz)</translation>
    </message>
    <message>
        <source>North America (915.0 MHz)</source>
        <translation>Nordamerika (915,0 MHz)</translation>
    </message>
    <message>
        <source>New Zealand (869.25 MHz)</source>
        <translation>Neuseeland (869,25 MHz)</translation>
    </message>
    <message>
        <source>Australia (921.0 MHz)</source>
        <translation>Australien (921,0 MHz)</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Glider</source>
        <translation>Segelflugzeug</translation>
    </message>
    <message>
        <source>Tow/Tug plane</source>
        <translation>Schleppflugzeug</translation>
    </message>
    <message>
        <source>Helicopter</source>
        <translation>Hubschrauber</translation>
    </message>
    <message>
        <source>Parachute</source>
        <translation>Fallschirm</translation>
    </message>
    <message>
        <source>Drop plane</source>
        <translation>Absetzflugzeug</translation>
    </message>
    <message>
        <source>Fixed hang-glider</source>
        <translation>Hängegleiter</translation>
    </message>
    <message>
        <source>Soft para-glider</source>
        <translation>Gleitschirm</translation>
    </message>
    <message>
        <source>Powered aircraft</source>
        <translation>Motorflugzeug</translation>
    </message>
    <message>
        <source>Jet aircraft</source>
        <translation>Strahlflugzeug</translation>
    </message>
    <message>
        <source>UFO</source>
        <translation>UFO</translation>
    </message>
    <message>
        <source>Balloon</source>
        <translation>Ballon</translation>
    </message>
    <message>
        <source>Blimp, Zeppelin</source>
        <translation>Luftschiff, Zeppelin</translation>
    </message>
    <message>
        <source>UAV, remote</source>
        <translation>Drohne (UAV)</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>Feststehend</translation>
    </message>
    <message>
        <source>1 sec</source>
        <translation>1 s</translation>
    </message>
    <message>
        <source>2 sec</source>
        <translation>2 s</translation>
    </message>
    <message>
        <source>4 sec</source>
        <translation>4 s</translation>
    </message>
    <message>
        <source>8 sec</source>
        <translation>8 s</translation>
    </message>
</context>
<context>
    <name>varnix::CommandLine</name>
    <message>
        <source>Edits the configuration file of the Varnix device, flarmcfg.txt.</source>
        <translation>Bearbeitet die Konfigurationsdatei des Varnix-Geräts, flarmcfg.txt.</translation>
    </message>
    <message>
        <source>Shows this help and ends.</source>
        <translation>Zeigt diese Hilfe und endet.</translation>
    </message>
    <message>
        <source>Shows the program&apos;s name and version and ends.</source>
        <translation>Zeigt Namen und Version des Programms und endet.</translation>
    </message>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Weitere Informationen mit „%1 --help“.</translation>
    </message>
    <message numerus="yes">
        <source>Only one FILE can be opened; %n were given.</source>
        <translation>
            <numerusform>Es kann nur eine DATEI geöffnet werden; %n wurde angegeben.</numerusform>
            <numerusform>Es kann nur eine DATEI geöffnet werden; %n wurden angegeben.</numerusform>
        </translation>
    </message>
    <message>
        <source>The FILE name is empty.</source>
        <translation>Der Name der DATEI ist leer.</translation>
    </message>
    <message>
        <source>Unknown option &apos;%1&apos;.</source>
        <translation>Unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>Unknown options: %1.</source>
        <translation>Unbekannte Optionen: %1.</translation>
    </message>
    <message>
        <source>Unexpected value after &apos;%1&apos;.</source>
        <translation>Unerwarteter Wert nach „%1“.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>The configuration file to load at start, or to check.</source>
        <translation>Die Konfigurationsdatei, die beim Start geladen oder geprüft wird.</translation>
    </message>
    <message>
        <source>--check needs at least one FILE.</source>
        <translation>--check braucht mindestens eine DATEI.</translation>
    </message>
    <message>
        <source>Checks each FILE without a window, as the device will read it and as a load would show it. Prints one item a line, &quot;FILE: SEVERITY: TEXT&quot;, SEVERITY being error, warning or note. What comes from a file or its name shows a backslash as \\, a quote as \&quot; and every other byte outside printable ASCII as \xHH; a value longer than 80 characters is cut and marked with &quot;…&quot;. Ends with 0 (nothing found that the device will not take), 2 (an error in a file) or 3 (a file could not be read).</source>
        <translation>Prüft jede DATEI ohne Fenster, so wie das Gerät sie lesen wird und wie ein Laden sie zeigen würde. Gibt eine Angabe je Zeile aus, „DATEI: SCHWERE: TEXT“, wobei SCHWERE error (Fehler), warning (Warnung) oder note (Hinweis) ist. Was aus einer Datei oder ihrem Namen stammt, erscheint mit einem Backslash als \\, einem Anführungszeichen als \&quot; und jedem anderen Byte außerhalb des druckbaren ASCII als \xHH; ein Wert über 80 Zeichen wird gekürzt und mit „…“ markiert. Endet mit 0 (nichts gefunden, was das Gerät nicht annimmt), 2 (ein Fehler in einer Datei) oder 3 (eine Datei war nicht lesbar).</translation>
    </message>
</context>
<context>
    <name>varnix::DeviceCommandLine</name>
    <message>
        <source>Try &apos;%1 --help&apos; for more information.</source>
        <translation>Weitere Informationen mit „%1 --help“.</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>%1: the device does not know this setting; left out</source>
        <translation>%1: Das Gerät kennt diese Einstellung nicht; weggelassen</translation>
    </message>
    <message>
        <source>automatic identity</source>
        <translation>automatische Kennung</translation>
    </message>
    <message>
        <source>The device already holds every setting of %1.</source>
        <translation>Das Gerät hat bereits jede Einstellung aus %1.</translation>
    </message>
    <message>
        <source>Talks to the device on its serial PORT (with --info, --read or --write), without a window. Ends with 0 (done), 1 (a mistake here), 3 (FILE could not be read or written), 4 (no device answers, or the connection was lost) or 5 (the device refused a change).</source>
        <translation>Spricht ohne Fenster mit dem Gerät an seiner seriellen SCHNITTSTELLE (mit --info, --read oder --write). Endet mit 0 (erledigt), 1 (ein Fehler in dieser Befehlszeile), 3 (DATEI war nicht lesbar oder nicht schreibbar), 4 (kein Gerät antwortet, oder die Verbindung ging verloren) oder 5 (das Gerät hat eine Änderung abgelehnt).</translation>
    </message>
    <message>
        <source>PORT</source>
        <translation>SCHNITTSTELLE</translation>
    </message>
    <message>
        <source>Uses this RATE only (4800 to 230400) instead of finding the device&apos;s rate.</source>
        <translation>Nutzt nur diese RATE (4800 bis 230400), statt die Baudrate des Geräts selbst zu finden.</translation>
    </message>
    <message>
        <source>RATE</source>
        <translation>RATE</translation>
    </message>
    <message>
        <source>Prints what the device is and reports.</source>
        <translation>Gibt aus, was das Gerät ist und meldet.</translation>
    </message>
    <message>
        <source>Writes the device&apos;s settings to FILE (- for the standard output).</source>
        <translation>Schreibt die Einstellungen des Geräts in DATEI (- für die Standardausgabe).</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>DATEI</translation>
    </message>
    <message>
        <source>Sends the settings of FILE that differ from the device&apos;s, each confirmed by the device.</source>
        <translation>Sendet die Einstellungen aus DATEI, die von denen des Geräts abweichen, jede vom Gerät bestätigt.</translation>
    </message>
    <message>
        <source>Unexpected argument &apos;%1&apos;.</source>
        <translation>Unerwartetes Argument „%1“.</translation>
    </message>
    <message>
        <source>--%1 is given twice.</source>
        <translation>--%1 ist zweimal angegeben.</translation>
    </message>
    <message>
        <source>--device needs a PORT.</source>
        <translation>--device braucht eine SCHNITTSTELLE.</translation>
    </message>
    <message>
        <source>Give exactly one of --info, --read FILE and --write FILE.</source>
        <translation>Geben Sie genau eines von --info, --read DATEI und --write DATEI an.</translation>
    </message>
    <message>
        <source>RATE must be one of 4800, 9600, 19200, 28800, 38400, 57600, 115200 and 230400.</source>
        <translation>RATE muss eine von 4800, 9600, 19200, 28800, 38400, 57600, 115200 und 230400 sein.</translation>
    </message>
    <message>
        <source>The FILE name is empty.</source>
        <translation>Der Name der DATEI ist leer.</translation>
    </message>
</context>
<context>
    <name>varnix::DeviceRuleMark</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
</context>
<context>
    <name>varnix::DeviceRuleText</name>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a value as the file holds it</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>CLEARMEM: the device deletes its obstacle database and all of its flight logs at its next start</source>
        <translation>CLEARMEM: Das Gerät löscht beim nächsten Start seine Hindernisdatenbank und alle Flugaufzeichnungen</translation>
    </message>
    <message>
        <source>CLEARLOGS: the device deletes all of its flight logs at its next start</source>
        <translation>CLEARLOGS: Das Gerät löscht beim nächsten Start alle Flugaufzeichnungen</translation>
    </message>
    <message>
        <source>CLEAROBST: the device deletes its obstacle database at its next start</source>
        <translation>CLEAROBST: Das Gerät löscht beim nächsten Start seine Hindernisdatenbank</translation>
    </message>
    <message>
        <source>DEF: the device resets every setting to its factory default at its next start</source>
        <translation>DEF: Das Gerät setzt beim nächsten Start alle Einstellungen auf die Werkseinstellung zurück</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>A task declaration takes effect only on a device with an IGC-approved flight recorder, and only after the device is switched off and on again.</source>
        <translation>Eine Aufgabendeklaration wirkt nur auf einem Gerät mit IGC-zugelassenem Flugschreiber, und erst nachdem das Gerät aus- und wieder eingeschaltet wurde.</translation>
    </message>
    <message>
        <source>(nothing)</source>
        <translation>(nichts)</translation>
    </message>
    <message>
        <source>&quot;*&quot; ends a line&apos;s data on the device, which reads what follows as a checksum.</source>
        <translation>„*“ beendet für das Gerät die Daten einer Zeile; was folgt, liest es als Prüfsumme.</translation>
    </message>
    <message>
        <source>&quot;$&quot; begins a new line on the device.</source>
        <translation>„$“ beginnt für das Gerät eine neue Zeile.</translation>
    </message>
    <message>
        <source>A comma separates the fields of a line: the device reads the value only up to it.</source>
        <translation>Ein Komma trennt die Felder einer Zeile: Das Gerät liest den Wert nur bis dorthin.</translation>
    </message>
    <message>
        <source>The device reads at most %1 characters between &quot;$&quot; and the line&apos;s end; this line has %2.</source>
        <translation>Das Gerät liest höchstens %1 Zeichen zwischen „$“ und dem Zeilenende; diese Zeile hat %2.</translation>
    </message>
    <message>
        <source>The device reads at most %1 characters; this name has %2.</source>
        <translation>Das Gerät liest höchstens %1 Zeichen; dieser Name hat %2.</translation>
    </message>
    <message>
        <source>The device reads at most %1 characters; this text has %2.</source>
        <translation>Das Gerät liest höchstens %1 Zeichen; dieser Text hat %2.</translation>
    </message>
    <message>
        <source>The device takes an aircraft address of exactly six hexadecimal digits (0-9, A-F).</source>
        <translation>Das Gerät nimmt eine Luftfahrzeugadresse aus genau sechs Hexadezimalziffern (0-9, A-F) an.</translation>
    </message>
    <message>
        <source>The device reads 000000 as a random ID that changes at every start, which diminishes or disables tracking and search and rescue.</source>
        <translation>Das Gerät liest 000000 als zufällige ID, die bei jedem Start wechselt; das schwächt oder verhindert Tracking und Suche und Rettung.</translation>
    </message>
    <message>
        <source>FFFFFF is automatic identity, not an aircraft address; a load shows it as automatic.</source>
        <translation>FFFFFF ist die automatische Kennung, keine Luftfahrzeugadresse; ein Laden zeigt sie als automatisch.</translation>
    </message>
    <message>
        <source>The file loaded last switched it on. A save with it off writes nothing for it, so the device stays in competition mode.</source>
        <translation>Die zuletzt geladene Datei hat ihn eingeschaltet. Ein Speichern mit ausgeschaltetem Modus schreibt dafür nichts, also bleibt das Gerät im Wettbewerbsmodus.</translation>
    </message>
    <message>
        <source>A task name holds at most %1 characters; this one has %2.</source>
        <translation>Ein Aufgabenname hat höchstens %1 Zeichen; dieser hat %2.</translation>
    </message>
    <message>
        <source>A waypoint&apos;s description holds at most %1 characters; this one has %2.</source>
        <translation>Die Beschreibung eines Wegpunkts hat höchstens %1 Zeichen; diese hat %2.</translation>
    </message>
    <message>
        <source>A latitude is seven digits (degrees, minutes, thousandths: DDMMmmm) and N or S.</source>
        <translation>Eine Breite besteht aus sieben Ziffern (Grad, Minuten, Tausendstel: DDMMmmm) und N oder S.</translation>
    </message>
    <message>
        <source>A longitude is eight digits (degrees, minutes, thousandths: DDDMMmmm) and E or W.</source>
        <translation>Eine Länge besteht aus acht Ziffern (Grad, Minuten, Tausendstel: DDDMMmmm) und E oder W.</translation>
    </message>
    <message>
        <source>%1 is not a minute.</source>
        <translation>%1 ist keine Minute.</translation>
    </message>
    <message>
        <source>A latitude goes no further than %1 degrees.</source>
        <translation>Eine Breite reicht nicht über %1 Grad hinaus.</translation>
    </message>
    <message>
        <source>A longitude goes no further than %1 degrees.</source>
        <translation>Eine Länge reicht nicht über %1 Grad hinaus.</translation>
    </message>
    <message>
        <source>The task declaration takes %1 bytes; the device holds at most %2.</source>
        <translation>Die Aufgabendeklaration braucht %1 Bytes; das Gerät fasst höchstens %2.</translation>
    </message>
    <message>
        <source>No NEWTASK line comes before it, so the waypoint belongs to no task.</source>
        <translation>Vor ihm steht keine NEWTASK-Zeile, also gehört der Wegpunkt zu keiner Aufgabe.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>what breaks a rule: the rule</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is saved, but the device will not take all of it:</source>
        <translation>„%1“ ist gespeichert, aber das Gerät nimmt nicht alles daraus an:</translation>
    </message>
    <message>
        <source>Among these lines are commands that the device carries out once:</source>
        <translation>Unter diesen Zeilen sind Befehle, die das Gerät einmal ausführt:</translation>
    </message>
    <message numerus="yes">
        <source>This file holds a task declaration without a name, with %n waypoints (%1 of %2 bytes).</source>
        <translation>
            <numerusform>Diese Datei enthält eine Aufgabendeklaration ohne Namen mit einem Wegpunkt (%1 von %2 Bytes).</numerusform>
            <numerusform>Diese Datei enthält eine Aufgabendeklaration ohne Namen mit %n Wegpunkten (%1 von %2 Bytes).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>This file holds the task declaration %1 with %n waypoints (%2 of %3 bytes).</source>
        <translation>
            <numerusform>Diese Datei enthält die Aufgabendeklaration %1 mit einem Wegpunkt (%2 von %3 Bytes).</numerusform>
            <numerusform>Diese Datei enthält die Aufgabendeklaration %1 mit %n Wegpunkten (%2 von %3 Bytes).</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Task declaration %1: %n waypoints, %2 of %3 bytes</source>
        <translation>
            <numerusform>Aufgabendeklaration %1: ein Wegpunkt, %2 von %3 Bytes</numerusform>
            <numerusform>Aufgabendeklaration %1: %n Wegpunkte, %2 von %3 Bytes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und eine weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n waypoint lines stand before any NEWTASK line, so they belong to no task.</source>
        <translation>
            <numerusform>Vor einer Wegpunktzeile steht keine NEWTASK-Zeile; sie gehört damit zu keiner Aufgabe.</numerusform>
            <numerusform>Vor %n Wegpunktzeilen steht keine NEWTASK-Zeile; sie gehören damit zu keiner Aufgabe.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 in %n lines: %2</source>
        <comment>a keyword, how many lines: the rule</comment>
        <translation>
            <numerusform>%1 in einer Zeile: %2</numerusform>
            <numerusform>%1 in %n Zeilen: %2</numerusform>
        </translation>
    </message>
    <message>
        <source>The device reads only plain ASCII characters, not %1. Write %2 instead.</source>
        <translation>Das Gerät liest nur einfache ASCII-Zeichen, nicht %1. Schreiben Sie stattdessen %2.</translation>
    </message>
    <message>
        <source>The device reads only plain ASCII characters, not %1.</source>
        <translation>Das Gerät liest nur einfache ASCII-Zeichen, nicht %1.</translation>
    </message>
    <message numerus="yes">
        <source>A save leaves %n task declarations out unless you tick the box below.</source>
        <translation>
            <numerusform>Beim Speichern fällt sie weg, wenn Sie das Kästchen unten nicht ankreuzen.</numerusform>
            <numerusform>Beim Speichern fallen sie weg, wenn Sie das Kästchen unten nicht ankreuzen.</numerusform>
        </translation>
    </message>
    <message>
        <source>Of these lines, the device will not take the following:</source>
        <translation>Folgendes aus diesen Zeilen nimmt das Gerät nicht an:</translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n others</source>
        <comment>the first of many characters</comment>
        <translation>
            <numerusform>%1 und ein weiteres</numerusform>
            <numerusform>%1 und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <comment>the last of several characters</comment>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The file loaded last switched competition mode on. &quot;%1&quot; holds the line that switches it off again, which the device takes at its next start.</source>
        <translation>Die zuletzt geladene Datei hat den Wettbewerbsmodus eingeschaltet. „%1“ enthält die Zeile, die ihn wieder ausschaltet; das Gerät übernimmt sie beim nächsten Start.</translation>
    </message>
</context>
<context>
    <name>varnix::DeviceText</name>
    <message>
        <source>not reported</source>
        <translation>nicht gemeldet</translation>
    </message>
    <message>
        <source>valid until %1</source>
        <translation>gültig bis %1</translation>
    </message>
    <message>
        <source>(EXPIRED)</source>
        <translation>(ABGELAUFEN)</translation>
    </message>
    <message>
        <source>(expires soon)</source>
        <translation>(läuft bald ab)</translation>
    </message>
    <message>
        <source>the device refused the value (out of its range)</source>
        <translation>vom Gerät abgelehnt (außerhalb seines Wertebereichs)</translation>
    </message>
    <message>
        <source>the device refused it while moving (its ground speed shows it)</source>
        <translation>vom Gerät abgelehnt, weil es sich bewegt (laut seiner Geschwindigkeit über Grund)</translation>
    </message>
    <message>
        <source>not sent: the device is in flight</source>
        <translation>nicht gesendet: Das Gerät ist im Flug</translation>
    </message>
    <message>
        <source>the device kept another value</source>
        <translation>das Gerät behielt einen anderen Wert</translation>
    </message>
    <message>
        <source>not sent: too long for one command</source>
        <translation>nicht gesendet: zu lang für einen Befehl</translation>
    </message>
    <message>
        <source>not confirmed: the connection was lost</source>
        <translation>nicht bestätigt: Die Verbindung ging verloren</translation>
    </message>
    <message>
        <source>not sent: cancelled</source>
        <translation>nicht gesendet: abgebrochen</translation>
    </message>
    <message>
        <source>Device type: %1</source>
        <translation>Gerätetyp: %1</translation>
    </message>
    <message>
        <source>Firmware</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source>Obstacle database</source>
        <translation>Hindernisdatenbank</translation>
    </message>
    <message>
        <source>Radio ID: %1</source>
        <translation>Funk-ID: %1</translation>
    </message>
    <message>
        <source>Radio ID: %1 (ICAO aircraft address)</source>
        <translation>Funk-ID: %1 (ICAO-Luftfahrzeugadresse)</translation>
    </message>
    <message>
        <source>Radio ID: %1 (FLARM ID)</source>
        <translation>Funk-ID: %1 (FLARM-ID)</translation>
    </message>
    <message>
        <source>Serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
    <message>
        <source>Capabilities: %1</source>
        <translation>Fähigkeiten: %1</translation>
    </message>
    <message>
        <source>Errors: not reported</source>
        <translation>Fehler: nicht gemeldet</translation>
    </message>
    <message>
        <source>Errors: none</source>
        <translation>Fehler: keine</translation>
    </message>
    <message>
        <source>the firmware has expired; update it</source>
        <translation>Die Firmware ist abgelaufen; bitte aktualisieren</translation>
    </message>
    <message>
        <source>another aircraft uses the same radio ID; its alarms are suppressed</source>
        <translation>Ein anderes Luftfahrzeug nutzt dieselbe Funk-ID; seine Warnungen werden unterdrückt</translation>
    </message>
    <message>
        <source>the ICAO aircraft address is wrong</source>
        <translation>Die ICAO-Luftfahrzeugadresse ist falsch</translation>
    </message>
    <message>
        <source>the obstacle database has expired</source>
        <translation>Die Hindernisdatenbank ist abgelaufen</translation>
    </message>
    <message>
        <source>an error in the configuration file flarmcfg.txt</source>
        <translation>Ein Fehler in der Konfigurationsdatei flarmcfg.txt</translation>
    </message>
    <message>
        <source>a licence error</source>
        <translation>Ein Lizenzfehler</translation>
    </message>
    <message>
        <source>an error</source>
        <translation>Ein Fehler</translation>
    </message>
    <message>
        <source>Error %1: %2</source>
        <translation>Fehler %1: %2</translation>
    </message>
    <message>
        <source>%1: %2 -&gt; %3</source>
        <translation>%1: %2 -&gt; %3</translation>
    </message>
    <message>
        <source>confirmed by the device</source>
        <translation>vom Gerät bestätigt</translation>
    </message>
    <message>
        <source>the device kept &quot;%1&quot;</source>
        <translation>das Gerät behielt „%1“</translation>
    </message>
    <message>
        <source>to be sent</source>
        <translation>wird gesendet</translation>
    </message>
    <message>
        <source>%1: the device does not know this setting; not sent</source>
        <translation>%1: Das Gerät kennt diese Einstellung nicht; nicht gesendet</translation>
    </message>
    <message>
        <source>No device answers on %1.</source>
        <translation>An %1 antwortet kein Gerät.</translation>
    </message>
    <message>
        <source>The connection to the device on %1 was lost.</source>
        <translation>Die Verbindung zum Gerät an %1 ging verloren.</translation>
    </message>
    <message>
        <source>Cancelled.</source>
        <translation>Abgebrochen.</translation>
    </message>
</context>
<context>
    <name>varnix::DeviceWindow</name>
    <message>
        <source>Device…</source>
        <translation>Gerät…</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>Show &amp;Information</source>
        <translation>&amp;Informationen anzeigen</translation>
    </message>
    <message>
        <source>&amp;Read into the Editor</source>
        <translation>In den &amp;Editor lesen</translation>
    </message>
    <message>
        <source>&amp;Write to the Device</source>
        <translation>Ins &amp;Gerät schreiben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>On the device</source>
        <translation>Im Gerät</translation>
    </message>
    <message>
        <source>In the editor</source>
        <translation>Im Editor</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Show Information</source>
        <translation>Informationen anzeigen</translation>
    </message>
    <message>
        <source>Read into the Editor</source>
        <translation>In den Editor lesen</translation>
    </message>
    <message>
        <source>Write to the Device</source>
        <translation>Ins Gerät schreiben</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Schnittstelle:</translation>
    </message>
    <message>
        <source>R&amp;ate (baud):</source>
        <translation>&amp;Baudrate:</translation>
    </message>
    <message>
        <source>What the device rep&amp;orts:</source>
        <translation>Was das Gerät &amp;meldet:</translation>
    </message>
    <message>
        <source>&amp;Differences:</source>
        <translation>&amp;Unterschiede:</translation>
    </message>
    <message>
        <source>Connect the device, choose its port and a command.</source>
        <translation>Schließen Sie das Gerät an und wählen Sie seine Schnittstelle und einen Befehl.</translation>
    </message>
    <message>
        <source>Choose the device&apos;s port or type its path.</source>
        <translation>Wählen Sie die Schnittstelle des Geräts oder geben Sie ihren Pfad ein.</translation>
    </message>
    <message>
        <source>Talking to the device on %1…</source>
        <translation>Verbindung mit dem Gerät an %1 …</translation>
    </message>
    <message>
        <source>Cancelled. Nothing more was sent.</source>
        <translation>Abgebrochen. Es wurde nichts mehr gesendet.</translation>
    </message>
    <message>
        <source>The device on %1 answers at %2 baud.</source>
        <translation>Das Gerät an %1 antwortet mit %2 Baud.</translation>
    </message>
    <message>
        <source>The device already holds every setting of the editor; nothing was sent.</source>
        <translation>Das Gerät hat bereits jede Einstellung des Editors; es wurde nichts gesendet.</translation>
    </message>
    <message>
        <source>Device ID in the editor: %1 (ICAO aircraft address)</source>
        <translation>Geräte-ID im Editor: %1 (ICAO-Adresse)</translation>
    </message>
    <message>
        <source>Device ID in the editor: automatic (the device&apos;s own FLARM ID)</source>
        <translation>Geräte-ID im Editor: automatisch (die eigene FLARM-ID des Geräts)</translation>
    </message>
    <message>
        <source>not the radio ID the device uses</source>
        <translation>nicht die Funk-ID, die das Gerät verwendet</translation>
    </message>
    <message>
        <source>The editor&apos;s pages show the device&apos;s settings.</source>
        <translation>Die Seiten des Editors zeigen die Einstellungen des Geräts.</translation>
    </message>
    <message>
        <source>%1: the device does not know this setting; the editor shows its default.</source>
        <translation>%1: Das Gerät kennt diese Einstellung nicht; der Editor zeigt ihren Standardwert.</translation>
    </message>
    <message numerus="yes">
        <source>%n change(s) sent, each confirmed by the device.</source>
        <translation>
            <numerusform>Eine Änderung gesendet und vom Gerät bestätigt.</numerusform>
            <numerusform>%n Änderungen gesendet, jede vom Gerät bestätigt.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n change(s) confirmed by the device; the device refused the others.</source>
        <translation>
            <numerusform>%1 von einer Änderung vom Gerät bestätigt; die übrigen hat das Gerät abgelehnt.</numerusform>
            <numerusform>%1 von %n Änderungen vom Gerät bestätigt; die übrigen hat das Gerät abgelehnt.</numerusform>
        </translation>
    </message>
    <message>
        <source>to be sent</source>
        <translation>zu senden</translation>
    </message>
    <message>
        <source>confirmed</source>
        <translation>bestätigt</translation>
    </message>
    <message>
        <source>refused</source>
        <translation>abgelehnt</translation>
    </message>
    <message>
        <source>not done</source>
        <translation>nicht ausgeführt</translation>
    </message>
    <message>
        <source>%1: on the device %2, in the editor %3</source>
        <translation>%1: im Gerät %2, im Editor %3</translation>
    </message>
    <message numerus="yes">
        <source>%n setting(s) differ.</source>
        <translation>
            <numerusform>Eine Einstellung weicht ab.</numerusform>
            <numerusform>%n Einstellungen weichen ab.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Send %n change(s) to the device on %1?</source>
        <translation>
            <numerusform>Eine Änderung an das Gerät an %1 senden?</numerusform>
            <numerusform>%n Änderungen an das Gerät an %1 senden?</numerusform>
        </translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Sending the changes to the device on %1…</source>
        <translation>Die Änderungen werden an das Gerät an %1 gesendet …</translation>
    </message>
    <message>
        <source>%1 cannot be opened: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>on (%1)</source>
        <translation>ein (%1)</translation>
    </message>
    <message>
        <source>off (%1)</source>
        <translation>aus (%1)</translation>
    </message>
    <message>
        <source>automatic</source>
        <translation>automatisch</translation>
    </message>
</context>
<context>
    <name>varnix::ErrorText</name>
    <message>
        <source>%1 MiB</source>
        <translation>%1 MiB</translation>
    </message>
    <message>
        <source>%1 bytes</source>
        <translation>%1 Byte</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>it is larger than %1</source>
        <translation>sie ist größer als %1</translation>
    </message>
    <message>
        <source>the file is read-only</source>
        <translation>die Datei ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Cannot save: the %1 holds a line break, which would split its line of the configuration file.</source>
        <translation>Speichern nicht möglich: Das Feld „%1“ enthält einen Zeilenumbruch, der seine Zeile der Konfigurationsdatei teilen würde.</translation>
    </message>
    <message>
        <source>Cannot save: the %1 holds the character &quot;%2&quot;, which a configuration file (Windows-1252) cannot hold.</source>
        <translation>Speichern nicht möglich: Das Feld „%1“ enthält das Zeichen „%2“, das eine Konfigurationsdatei (Windows-1252) nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>Cannot save: the %1 is %2 characters long, but its line of the configuration file holds at most %3.</source>
        <translation>Speichern nicht möglich: Das Feld „%1“ ist %2 Zeichen lang, seine Zeile der Konfigurationsdatei fasst aber höchstens %3.</translation>
    </message>
    <message>
        <source>Could not save &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>Could not load &quot;%1&quot;: %2.</source>
        <translation>„%1“ konnte nicht geladen werden: %2.</translation>
    </message>
    <message>
        <source>Cannot save: the kept line &quot;%1&quot; holds the character &quot;%2&quot;, which a configuration file (Windows-1252) cannot hold.</source>
        <translation>Speichern nicht möglich: Die behaltene Zeile „%1“ enthält das Zeichen „%2“, das eine Konfigurationsdatei (Windows-1252) nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>the kept lines would take %1, more than the %2 that a load takes</source>
        <translation>die behaltenen Zeilen bräuchten %1, mehr als die %2, die ein Laden annimmt</translation>
    </message>
    <message>
        <source>its lines besides the settings would take %1 in a save, more than %2</source>
        <translation>ihre Zeilen außer den Einstellungen bräuchten beim Speichern %1, mehr als %2</translation>
    </message>
</context>
<context>
    <name>varnix::FileCheck</name>
    <message>
        <source>automatic identity</source>
        <translation>automatische Kennung</translation>
    </message>
    <message>
        <source>Could not load &quot;%1&quot;: the card or drive that holds it does not answer.</source>
        <translation>„%1“ konnte nicht geladen werden: Die Karte oder das Laufwerk, auf dem sie liegt, antwortet nicht.</translation>
    </message>
    <message>
        <source>nothing to name</source>
        <translation>nichts zu nennen</translation>
    </message>
</context>
<context>
    <name>varnix::FileQuestions</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>The card &quot;%1&quot; does not answer. Nothing was written to &quot;%2&quot;.</source>
        <translation>Die Karte „%1“ antwortet nicht. In „%2“ wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The card &quot;%1&quot; does not answer. Nothing was read from &quot;%2&quot;.</source>
        <translation>Die Karte „%1“ antwortet nicht. Aus „%2“ wurde nichts gelesen.</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was loaded. Replace it?</source>
        <translation>%1 wurde seit dem Laden von einem anderen Programm geändert. Ersetzen?</translation>
    </message>
    <message>
        <source>%1 was changed by another program since it was saved. Replace it?</source>
        <translation>%1 wurde seit dem Speichern von einem anderen Programm geändert. Ersetzen?</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Keep</source>
        <translation>Behalten</translation>
    </message>
    <message>
        <source>Leave Out</source>
        <translation>Weglassen</translation>
    </message>
    <message numerus="yes">
        <source>a task without a name with %n waypoint(s)</source>
        <translation>
            <numerusform>eine Aufgabe ohne Namen mit einem Wegpunkt</numerusform>
            <numerusform>eine Aufgabe ohne Namen mit %n Wegpunkten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>the task “%1” with %n waypoint(s)</source>
        <translation>
            <numerusform>die Aufgabe „%1“ mit einem Wegpunkt</numerusform>
            <numerusform>die Aufgabe „%1“ mit %n Wegpunkten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n task declaration(s)</source>
        <translation>
            <numerusform>eine Aufgabendeklaration</numerusform>
            <numerusform>%n Aufgabendeklarationen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n line(s) of other keys (%1)</source>
        <translation>
            <numerusform>eine Zeile eines weiteren Schlüssels (%1)</numerusform>
            <numerusform>%n Zeilen weiterer Schlüssel (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comment line(s)</source>
        <translation>
            <numerusform>eine Kommentarzeile</numerusform>
            <numerusform>%n Kommentarzeilen</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n other line(s)</source>
        <translation>
            <numerusform>eine weitere Zeile</numerusform>
            <numerusform>%n weitere Zeilen</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 holds %2, which a save of the settings alone leaves out. Keep them?</source>
        <translation>%1 enthält %2. Beim Speichern nur der Einstellungen fielen diese Zeilen weg. Behalten?</translation>
    </message>
</context>
<context>
    <name>varnix::LoadFindingText</name>
    <message>
        <source>(no value)</source>
        <translation>(kein Wert)</translation>
    </message>
    <message>
        <source>The file holds none of the settings of this editor; every setting shows its default.</source>
        <translation>Die Datei enthält keine der Einstellungen dieses Editors; jede Einstellung zeigt ihren Standardwert.</translation>
    </message>
    <message>
        <source>%1: not a valid aircraft address; shown as %2</source>
        <translation>%1: keine gültige Luftfahrzeugadresse; angezeigt als %2</translation>
    </message>
    <message>
        <source>%1: only &quot;%2&quot; is kept</source>
        <translation>%1: nur „%2“ wird übernommen</translation>
    </message>
    <message>
        <source>%1: &quot;%2&quot; is off, and the other flags are not kept</source>
        <translation>%1: „%2“ ist aus, die übrigen Flags werden nicht übernommen</translation>
    </message>
    <message>
        <source>%1: not a number; &quot;%2&quot; is off</source>
        <translation>%1: keine Zahl; „%2“ ist aus</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot;: read as &quot;%3&quot;</source>
        <translation>%1 „%2“: gelesen als „%3“</translation>
    </message>
    <message>
        <source>%1: read as %2, since it begins with that key; a save writes it as %2</source>
        <translation>%1: als %2 gelesen, da es mit diesem Schlüssel beginnt; beim Speichern wird es als %2 geschrieben</translation>
    </message>
    <message>
        <source>%1: begins with %2, but a later line is read for %2; a save does not write it</source>
        <translation>%1: beginnt mit %2, für %2 wird aber eine spätere Zeile gelesen; wird beim Speichern nicht geschrieben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; holds what the window cannot show as it is; a save will not write it back:</source>
        <translation>„%1“ enthält, was das Fenster nicht unverändert zeigen kann; beim Speichern wird es nicht zurückgeschrieben:</translation>
    </message>
    <message>
        <source>in lower case</source>
        <translation>in Kleinbuchstaben</translation>
    </message>
    <message>
        <source>in mixed case</source>
        <translation>in gemischter Schreibweise</translation>
    </message>
    <message>
        <source>only upper-case keywords are read</source>
        <translation>nur Schlüsselwörter in Großbuchstaben werden gelesen</translation>
    </message>
    <message>
        <source>without &quot;$&quot;</source>
        <translation>ohne „$“</translation>
    </message>
    <message>
        <source>a line is read only from its &quot;$&quot;</source>
        <translation>eine Zeile wird erst ab ihrem „$“ gelesen</translation>
    </message>
    <message>
        <source>%1 %2 is not read: %3</source>
        <translation>%1 %2 wird nicht gelesen: %3</translation>
    </message>
    <message>
        <source>The file is written in UTF-8: its texts show as written, and a save writes them in Windows-1252.</source>
        <translation>Die Datei ist in UTF-8 geschrieben: ihre Texte werden wie geschrieben angezeigt, beim Speichern werden sie in Windows-1252 geschrieben.</translation>
    </message>
    <message>
        <source>%1: cut at the line limit of 255 characters to %2 characters; a save keeps at most %3 and refuses longer</source>
        <translation>%1: an der Zeilengrenze von 255 Zeichen auf %2 Zeichen gekürzt; beim Speichern werden höchstens %3 behalten, längere Texte abgelehnt</translation>
    </message>
    <message>
        <source>%1: %2 characters; a save keeps at most %3 and refuses longer</source>
        <translation>%1: %2 Zeichen; beim Speichern werden höchstens %3 behalten, längere Texte abgelehnt</translation>
    </message>
    <message>
        <source>%1: holds &quot;%2&quot;, which Windows-1252 cannot hold; a save refuses it</source>
        <translation>%1: enthält „%2“, das Windows-1252 nicht darstellen kann; beim Speichern wird es abgelehnt</translation>
    </message>
    <message>
        <source>The file is written in UTF-16: its texts show as written, and a save writes them in Windows-1252.</source>
        <translation>Die Datei ist in UTF-16 geschrieben: ihre Texte werden wie geschrieben angezeigt, beim Speichern werden sie in Windows-1252 geschrieben.</translation>
    </message>
    <message>
        <source>%1 is not read: the line before it ends in CR alone, which does not end a line</source>
        <translation>%1 wird nicht gelesen: die Zeile davor endet nur mit CR, das keine Zeile beendet</translation>
    </message>
    <message>
        <source>%1 is not read: it stands after other text on its line, which is read only from its first &quot;$&quot;</source>
        <translation>%1 wird nicht gelesen: es steht nach anderem Text in seiner Zeile, die erst ab ihrem ersten „$“ gelesen wird</translation>
    </message>
    <message>
        <source>&quot;%1&quot;</source>
        <comment>a value or text as the file holds it</comment>
        <translation>„%1“</translation>
    </message>
    <message>
        <source>%1: only the last one is read, %2</source>
        <translation>%1: nur die letzte wird gelesen, %2</translation>
    </message>
    <message>
        <source>with blanks</source>
        <translation>mit Leerzeichen</translation>
    </message>
    <message>
        <source>blanks are not skipped</source>
        <translation>Leerzeichen werden nicht übersprungen</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n lines)</source>
        <translation>
            <numerusform>%1 (%n Zeile)</numerusform>
            <numerusform>%1 (%n Zeilen)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 and %n lines of further keys</source>
        <translation>
            <numerusform>%1 und eine Zeile eines weiteren Schlüssels</numerusform>
            <numerusform>%1 und %n Zeilen weiterer Schlüssel</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n comment lines: a save does not write them</source>
        <translation>
            <numerusform>Eine Kommentarzeile: wird beim Speichern nicht geschrieben</numerusform>
            <numerusform>%n Kommentarzeilen: werden beim Speichern nicht geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of other text: a save does not write them</source>
        <translation>
            <numerusform>Eine Zeile mit anderem Text: wird beim Speichern nicht geschrieben</numerusform>
            <numerusform>%n Zeilen mit anderem Text: werden beim Speichern nicht geschrieben</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of %1</source>
        <translation>
            <numerusform>eine Zeile %1</numerusform>
            <numerusform>%n Zeilen %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n lines of keys that are no setting of this editor: %1; a save does not write them</source>
        <translation>
            <numerusform>%1: keine Einstellung dieses Editors; wird beim Speichern nicht geschrieben</numerusform>
            <numerusform>%n Zeilen mit Schlüsseln, die keine Einstellungen dieses Editors sind: %1; werden beim Speichern nicht geschrieben</numerusform>
        </translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>%1: %2 is none of its choices (%3); shown as %4</source>
        <translation>%1: %2 steht nicht zur Wahl (%3); angezeigt wird %4</translation>
    </message>
    <message numerus="yes">
        <source>and %n more</source>
        <translation>
            <numerusform>und eine weitere</numerusform>
            <numerusform>und %n weitere</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 = %2</source>
        <comment>a value and the text shown for it</comment>
        <translation>%1 = %2</translation>
    </message>
</context>
<context>
    <name>varnix::SystemErrorText</name>
    <message>
        <source>No such file or directory</source>
        <translation>Datei oder Verzeichnis nicht gefunden</translation>
    </message>
    <message>
        <source>Permission denied</source>
        <translation>Keine Berechtigung</translation>
    </message>
    <message>
        <source>Operation not permitted</source>
        <translation>Die Operation ist nicht erlaubt</translation>
    </message>
    <message>
        <source>Disk quota exceeded</source>
        <translation>Das Speicherkontingent ist überschritten</translation>
    </message>
    <message>
        <source>Read-only file system</source>
        <translation>Das Dateisystem ist nur lesbar</translation>
    </message>
    <message>
        <source>Is a directory</source>
        <translation>Ist ein Verzeichnis</translation>
    </message>
    <message>
        <source>Not a directory</source>
        <translation>Ist kein Verzeichnis</translation>
    </message>
    <message>
        <source>File name too long</source>
        <translation>Der Dateiname ist zu lang</translation>
    </message>
    <message>
        <source>Too many levels of symbolic links</source>
        <translation>Zu viele Ebenen symbolischer Verknüpfungen</translation>
    </message>
    <message>
        <source>Input/output error</source>
        <translation>Ein-/Ausgabefehler</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Die Datei ist zu groß</translation>
    </message>
    <message>
        <source>Device or resource busy</source>
        <translation>Die Karte, das Laufwerk oder die Ressource ist belegt</translation>
    </message>
    <message>
        <source>File exists</source>
        <translation>Die Datei existiert bereits</translation>
    </message>
    <message>
        <source>Invalid cross-device link</source>
        <translation>Ungültige Verknüpfung über Gerätegrenzen hinweg</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>Too many open files in system</source>
        <translation>Zu viele offene Dateien im System</translation>
    </message>
    <message>
        <source>Cannot allocate memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>Invalid argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>No such device or address</source>
        <translation>Datenträger oder Adresse nicht vorhanden</translation>
    </message>
    <message>
        <source>No such device</source>
        <translation>Datenträger nicht vorhanden</translation>
    </message>
    <message>
        <source>Operation not supported</source>
        <translation>Die Operation wird nicht unterstützt</translation>
    </message>
    <message>
        <source>Resource temporarily unavailable</source>
        <translation>Die Ressource ist vorübergehend nicht verfügbar</translation>
    </message>
    <message>
        <source>Interrupted system call</source>
        <translation>Systemaufruf unterbrochen</translation>
    </message>
    <message>
        <source>Value too large for defined data type</source>
        <translation>Der Wert ist zu groß für den Datentyp</translation>
    </message>
    <message>
        <source>No space left on the card or drive</source>
        <translation>Auf der Karte oder dem Laufwerk ist kein Speicherplatz mehr frei</translation>
    </message>
</context>
<context>
    <name>varnix::TAircraftAddressHelpForm</name>
    <message>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
    <message>
        <source>The hex-value is printed on the bottom line of your country’s aircraft</source>
        <translation>Der Hex-Wert steht in der untersten Zeile des Eintragungsscheins Ihres</translation>
    </message>
    <message>
        <source>certificate of registration. Otherwise check with your country’s FAA office.</source>
        <translation>Landes. Andernfalls fragen Sie bei Ihrer Luftfahrtbehörde nach.</translation>
    </message>
    <message>
        <source>For Switzerland use the following link or check the last line of the</source>
        <translation>In der Schweiz nutzen Sie den folgenden Link oder die letzte Zeile im</translation>
    </message>
    <message>
        <source>“Eintragungszeugnis”: </source>
        <translation>„Eintragungszeugnis“: </translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>en</source>
        <comment>register page language</comment>
        <extracomment>The language of the Swiss aircraft register&apos;s page: de, fr, it or en.</extracomment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>varnix::TFlyerForm1</name>
    <message>
        <source>Mail to %1</source>
        <translation>E-Mail an %1</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Illegal value! A 6-letter sequence of the letters 0-9 and A-F is expected</source>
        <translation>Ungültiger Wert! Erwartet wird eine Folge von 6 Zeichen aus 0-9 und A-F</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Quit?</source>
        <translation>Beenden?</translation>
    </message>
    <message>
        <source>Keep these lines when saving</source>
        <translation>Diese Zeilen beim Speichern behalten</translation>
    </message>
    <message>
        <source>Load (%1)</source>
        <translation>Laden (%1)</translation>
    </message>
    <message>
        <source>Save (%1)</source>
        <translation>Speichern (%1)</translation>
    </message>
    <message>
        <source>Quit (%1)</source>
        <translation>Beenden (%1)</translation>
    </message>
    <message>
        <source>%1 (next page %2, previous page %3)</source>
        <translation>%1 (nächste Seite %2, vorige Seite %3)</translation>
    </message>
    <message>
        <source>The settings have changed since the last save. Save them?</source>
        <translation>Die Einstellungen wurden seit dem letzten Speichern geändert. Speichern?</translation>
    </message>
    <message>
        <source>Device… (%1)</source>
        <translation>Gerät… (%1)</translation>
    </message>
</context>
</TS>
