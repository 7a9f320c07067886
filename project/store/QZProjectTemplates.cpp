#include "project/store/QZProjectTemplates.h"

#include "core/delphi/MemoryStream.h"

TQZTemplateStreamHook TemplateStreamHook;
TQZTemplateDateHook TemplateDateHook;

namespace {

// The schema and the style sheet that a folder project keeps beside its project
// file, so that the file can be checked and viewed in a browser.
const char kSchema[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" elementFormDefault="qualified">
  <xs:element name="helpproject">
    <xs:complexType>
      <xs:sequence>
        <xs:any minOccurs="0" maxOccurs="unbounded" processContents="lax"/>
      </xs:sequence>
      <xs:anyAttribute processContents="lax"/>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

const char kStyleSheet[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8"/>
  <xsl:template match="/helpproject">
    <html>
      <head><title><%PROJECTFILE%></title></head>
      <body>
        <h1><%PROJECTFILE%></h1>
        <xsl:for-each select="config/config-group">
          <h2><xsl:value-of select="@name"/></h2>
          <table>
            <xsl:for-each select="config-value">
              <tr><td><xsl:value-of select="@name"/></td><td><xsl:value-of select="."/></td></tr>
            </xsl:for-each>
          </table>
        </xsl:for-each>
      </body>
    </html>
  </xsl:template>
</xsl:stylesheet>
)";

// When the shipped templates last changed; a project's older copy of the schema is replaced.
constexpr delphi::TDateTime kTemplateDate = 46357.0; // 2026-12-01

} // namespace

void InstallProjectTemplates()
{
    TemplateStreamHook = [](const QString& ATemplateName, const TQZTemplateReplacements& AReplacements) {
        QByteArray data;
        if (ATemplateName.compare(QStringLiteral("helpproject.xsd"), Qt::CaseInsensitive) == 0)
            data = kSchema;
        else if (ATemplateName.compare(QStringLiteral("helpproject.xsl"), Qt::CaseInsensitive) == 0)
            data = kStyleSheet;
        else
            return std::unique_ptr<delphi::TMemoryStream>();
        for (const auto& [from, to] : AReplacements)
            data.replace(from, to);
        return std::make_unique<delphi::TMemoryStream>(data);
    };
    TemplateDateHook = [](const QString&) {
        return kTemplateDate;
    };
}
