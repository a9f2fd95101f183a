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
    <name>PhotoViewerToolbar</name>
    <message numerus="yes">
        <source>Clear the %n annotation(s) on the %1 photo of %2 (%3)? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Clear the %n annotation on the %1 photo of %2 (%3)? This can&apos;t be undone.</numerusform>
            <numerusform>Clear the %n annotations on the %1 photo of %2 (%3)? This can&apos;t be undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>SlotMenus</name>
    <message numerus="yes">
        <source>Remove the %1 photo of %2 (%3) and its %n annotation(s)?</source>
        <translation>
            <numerusform>Remove the %1 photo of %2 (%3) and its %n annotation?</numerusform>
            <numerusform>Remove the %1 photo of %2 (%3) and its %n annotations?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Replace the %1 photo of %2 (%3) and its %n annotation(s) with %4?</source>
        <translation>
            <numerusform>Replace the %1 photo of %2 (%3) and its %n annotation with %4?</numerusform>
            <numerusform>Replace the %1 photo of %2 (%3) and its %n annotations with %4?</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Replace the %1 photo of %2 (%3) and its %n annotation(s)? The new photo takes its place once you pick it.</source>
        <translation>
            <numerusform>Replace the %1 photo of %2 (%3) and its %n annotation? The new photo takes its place once you pick it.</numerusform>
            <numerusform>Replace the %1 photo of %2 (%3) and its %n annotations? The new photo takes its place once you pick it.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TrashSheet</name>
    <message numerus="yes">
        <source>Permanently delete all %n patient(s) in the Trash? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Permanently delete the %n patient in the Trash? This can&apos;t be undone.</numerusform>
            <numerusform>Permanently delete all %n patients in the Trash? This can&apos;t be undone.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Delete %1 and its %n photo(s) for good? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Delete %1 and its %n photo for good? This can&apos;t be undone.</numerusform>
            <numerusform>Delete %1 and its %n photos for good? This can&apos;t be undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>WindowPrompts</name>
    <message numerus="yes">
        <source>Delete stage %1 and its %n photo(s)? This can&apos;t be undone.</source>
        <translation>
            <numerusform>Delete stage %1 and its %n photo? This can&apos;t be undone.</numerusform>
            <numerusform>Delete stage %1 and its %n photos? This can&apos;t be undone.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>calipra::BackupController</name>
    <message numerus="yes">
        <source>The backup is intact: %1 and %2, %n clinic logo(s).</source>
        <translation>
            <numerusform>The backup is intact: %1 and %2, %n clinic logo.</numerusform>
            <numerusform>The backup is intact: %1 and %2, %n clinic logos.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>calipra::ScheduleController</name>
    <message numerus="yes">
        <source>Last backup %n day(s) ago</source>
        <translation>
            <numerusform>Last backup %n day ago</numerusform>
            <numerusform>Last backup %n days ago</numerusform>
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
<context>
    <name>calipra::ImportController</name>
    <message numerus="yes">
        <source>Placed %n photo(s) in their best-matching slots.</source>
        <translation>
            <numerusform>Placed %n photo in its best-matching slot.</numerusform>
            <numerusform>Placed %n photos in their best-matching slots.</numerusform>
        </translation>
    </message>
</context>
</TS>
