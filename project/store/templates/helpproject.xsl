<?xml version="1.0" encoding="UTF-8"?>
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
