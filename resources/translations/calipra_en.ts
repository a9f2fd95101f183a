<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<!-- English is the texts' own language; this catalogue holds only the plural forms of counted
     texts. A new "%n" text needs its forms here as well as in every other language's file. -->
<TS version="2.1" language="en">
<context>
    <name>PatientHeader</name>
    <message numerus="yes">
        <source>%n photo(s) to go</source>
        <translation>
            <numerusform>%n photo to go</numerusform>
            <numerusform>%n photos to go</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>calipra::CountPhrases</name>
    <message numerus="yes">
        <source>%n photo(s)</source>
        <translation>
            <numerusform>%n photo</numerusform>
            <numerusform>%n photos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n patient(s)</source>
        <translation>
            <numerusform>%n patient</numerusform>
            <numerusform>%n patients</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n ABO record(s)</source>
        <translation>
            <numerusform>%n ABO record</numerusform>
            <numerusform>%n ABO records</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n sheet(s)</source>
        <translation>
            <numerusform>%n sheet</numerusform>
            <numerusform>%n sheets</numerusform>
        </translation>
    </message>
</context>
</TS>
