#!/usr/bin/env python3
"""Writes the translation packages that the session tests import.

translated.zip: a package of the demonstration translation as an agency returns it, with
changed and unchanged captions, an unknown table-of-contents item, a protected item, a
variable the target lacks, a changed config string, a topic the target lacks and the
package's own search path.
evil.zip: the same frame with entries that must never leave the unpacking folder: a
climbing name, an absolute name and a symlink followed by a file below it.

Run it from this folder; the output is the same on every run.
"""
import zipfile

STAMP = (2024, 7, 1, 12, 0, 0)

PROJECT = """\ufeff<?xml version="1.0" encoding="UTF-8"?>
<helpproject xmlns:xi="http://www.w3.org/2001/XInclude" version="2.2" isskin="false" isrepository="false">
  <config>
    <variables>
      <variable id="PRODUCT" type="text" translate="true">Harbor Notes Deutsch</variable>
      <variable id="VERSION" type="text" translate="true">1.3</variable>
      <variable id="EDITION" type="text" translate="true">Profi</variable>
    </variables>
    <config-group name="project">
      <config-value name="searchpath" translate="false">.\\;.\\Images\\</config-value>
      <config-value name="TITLE" translate="true">Harbor Notes Handbuch</config-value>
    </config-group>
    <config-group name="PDF">
      <config-value name="SUBJECT" translate="true">Harbor Notes 1.3</config-value>
    </config-group>
  </config>
  <project-files>
    <file href="topics/*.xml" filetype="topic" build="ALL"/>
  </project-files>
  <xi:include parse="xml" href="Maps/table_of_contents.xml"/>
</helpproject>
"""

MAP = """<?xml version="1.0" encoding="UTF-8"?>
<map xmlns:xsi="http://www.w3.org/2001/XInclude">
  <topicref id="1001" icon="0" build="" href="intro">
    <caption translate="true">Willkommen bei Harbor Notes</caption>
  </topicref>
  <topicref id="1003" icon="0" build="" href="install">
    <caption translate="true">Installieren</caption>
  </topicref>
  <topicref id="1005" icon="0" build="" href="settings">
    <caption translate="true">Einstellungen</caption>
  </topicref>
  <topicref id="4711" icon="0" build="" href="install">
    <caption translate="true">Unbekannt</caption>
  </topicref>
</map>
"""

TOPIC = """<?xml version="1.0" encoding="UTF-8"?>
<topic template="Default" modified="2024-07-01T12:00:00.000+02:00" version="2"><title>{title}</title><body><para styleclass="Normal"><text styleclass="Normal">{text}</text></para></body></topic>
"""


def add(archive, name, text):
    archive.writestr(zipfile.ZipInfo(name, STAMP), text.encode("utf-8"), zipfile.ZIP_DEFLATED)


def add_symlink(archive, name, target):
    info = zipfile.ZipInfo(name, STAMP)
    info.create_system = 3
    info.external_attr = (0o120777 << 16)
    archive.writestr(info, target)


def frame(archive):
    add(archive, "manual_de.qzxp", PROJECT)
    add(archive, "maps/table_of_contents.xml", MAP)
    add(archive, "topics/install.xml", TOPIC.format(title="Installieren", text="Übersetzt vom Büro."))
    add(archive, "topics/nur_im_paket.xml", TOPIC.format(title="Nur im Paket", text="Fehlt im Ziel."))


with zipfile.ZipFile("translated.zip", "w") as archive:
    frame(archive)

with zipfile.ZipFile("evil.zip", "w") as archive:
    add(archive, "../evil.txt", "climbed out")
    add(archive, "/tmp/lingrove-evil-absolute.txt", "absolute")
    add_symlink(archive, "images", "/tmp")
    add(archive, "images/lingrove-evil-link.txt", "through the link")
    frame(archive)
