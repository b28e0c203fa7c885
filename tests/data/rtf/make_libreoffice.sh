#!/usr/bin/env bash
# Makes the LibreOffice corpus files: writes a flat ODT document and an HTML
# page holding every feature the reader must handle, and lets LibreOffice
# Writer convert them to RTF:
#   lo_writer.rtf  from the flat ODT (styles, indents, list, table, picture,
#                  hyperlink field, header and footer)
#   lo_html.rtf    from the HTML page (its own list and table export)
# Needs soffice (Debian package libreoffice-writer-nogui). Run it from
# anywhere; the files are written beside this script.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A 4x4 red PNG.
png=iVBORw0KGgoAAAANSUhEUgAAAAQAAAAECAIAAAAmkwkpAAAAEElEQVR4nGM4IScHRwzEcQCxYxBBO0tjggAAAABJRU5ErkJggg==

cat >"$work/lo_writer.fodt" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
 xmlns:xlink="http://www.w3.org/1999/xlink"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Arial" svg:font-family="Arial"/>
  <style:font-face style:name="Times New Roman" svg:font-family="'Times New Roman'"/>
  <style:font-face style:name="Courier New" svg:font-family="'Courier New'"/>
 </office:font-face-decls>
 <office:styles>
  <style:default-style style:family="paragraph">
   <style:text-properties style:font-name="Times New Roman" fo:font-size="12pt" fo:language="ru" fo:country="RU"/>
  </style:default-style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="B" style:family="text"><style:text-properties fo:font-weight="bold"/></style:style>
  <style:style style:name="I" style:family="text"><style:text-properties fo:font-style="italic"/></style:style>
  <style:style style:name="U" style:family="text"><style:text-properties style:text-underline-style="solid" style:text-underline-width="auto" style:text-underline-color="font-color"/></style:style>
  <style:style style:name="S" style:family="text"><style:text-properties style:text-line-through-style="solid"/></style:style>
  <style:style style:name="Big" style:family="text"><style:text-properties fo:font-size="18pt" fo:color="#c00000" style:font-name="Arial"/></style:style>
  <style:style style:name="Small" style:family="text"><style:text-properties fo:font-size="9pt" fo:color="#0000ff" style:font-name="Courier New"/></style:style>
  <style:style style:name="Left" style:family="paragraph"><style:paragraph-properties fo:text-align="start"/></style:style>
  <style:style style:name="Center" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
  <style:style style:name="Right" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
  <style:style style:name="Justify" style:family="paragraph"><style:paragraph-properties fo:text-align="justify" fo:margin-left="0.5in" fo:margin-right="0.25in" fo:text-indent="0.5in"/></style:style>
  <style:style style:name="Hanging" style:family="paragraph"><style:paragraph-properties fo:margin-left="1in" fo:text-indent="-0.5in"/></style:style>
  <text:list-style style:name="L1">
   <text:list-level-style-bullet text:level="1" text:bullet-char="•">
    <style:list-level-properties text:list-level-position-and-space-mode="label-alignment">
     <style:list-level-label-alignment text:label-followed-by="listtab" text:list-tab-stop-position="0.5in" fo:text-indent="-0.25in" fo:margin-left="0.5in"/>
    </style:list-level-properties>
   </text:list-level-style-bullet>
  </text:list-style>
  <style:page-layout style:name="pm1">
   <style:page-layout-properties fo:page-width="8.27in" fo:page-height="11.69in" fo:margin-left="0.79in" fo:margin-right="0.79in" fo:margin-top="0.79in" fo:margin-bottom="0.79in"/>
   <style:header-style/><style:footer-style/>
  </style:page-layout>
 </office:automatic-styles>
 <office:master-styles>
  <style:master-page style:name="Standard" style:page-layout-name="pm1">
   <style:header><text:p>Верхний колонтитул</text:p></style:header>
   <style:footer><text:p>Страница <text:page-number text:select-page="current">1</text:page-number></text:p></style:footer>
  </style:master-page>
 </office:master-styles>
 <office:body><office:text>
  <text:p text:style-name="Left">Обычный, <text:span text:style-name="B">жирный</text:span>, <text:span text:style-name="I">курсив</text:span>, <text:span text:style-name="U">подчёркнутый</text:span>, <text:span text:style-name="S">зачёркнутый</text:span>.</text:p>
  <text:p text:style-name="Center"><text:span text:style-name="Big">Крупный красный Arial</text:span> и <text:span text:style-name="Small">мелкий синий Courier</text:span></text:p>
  <text:p text:style-name="Right">Справа: Ёлка — «ёж» 😀</text:p>
  <text:p text:style-name="Justify">По ширине с отступами слева, справа и первой строки,<text:tab/>табуляция<text:line-break/>и новая строка.</text:p>
  <text:p text:style-name="Hanging">Выступ первой строки: отрицательный отступ первой строки.</text:p>
  <text:list text:style-name="L1">
   <text:list-item><text:p>Первый пункт</text:p></text:list-item>
   <text:list-item><text:p>Второй пункт</text:p></text:list-item>
  </text:list>
  <table:table table:name="T1">
   <table:table-column table:number-columns-repeated="2"/>
   <table:table-row>
    <table:table-cell office:value-type="string"><text:p>А1</text:p></table:table-cell>
    <table:table-cell office:value-type="string"><text:p>Б1</text:p></table:table-cell>
   </table:table-row>
  </table:table>
  <text:p>Рисунок <draw:frame draw:name="img1" text:anchor-type="as-char" svg:width="0.2in" svg:height="0.2in"><draw:image><office:binary-data>$png</office:binary-data></draw:image></draw:frame> и ссылка <text:a xlink:type="simple" xlink:href="http://example.org/">example.org</text:a>.</text:p>
 </office:text></office:body>
</office:document>
EOF

cat >"$work/lo_html.html" <<'EOF'
<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>Заголовок страницы</title></head>
<body>
<h1>Документ из HTML</h1>
<p>Текст с <b>жирным</b>, <i>курсивом</i>, <u>подчёркиванием</u> и <s>зачёркиванием</s>.</p>
<p style="text-align:center"><font face="Arial" size="5" color="#008000">Зелёный по центру</font></p>
<p style="text-align:right">Справа</p>
<p style="text-align:justify; margin-left:1in; margin-right:0.5in; text-indent:-0.25in">По ширине, отступы и выступ первой строки.</p>
<ul><li>Пункт один</li><li>Пункт два</li></ul>
<table border="1"><tr><td>Ячейка 1</td><td>Ячейка 2</td></tr></table>
<p>Строка<br>перенос и <a href="http://example.org/">ссылка</a>.</p>
</body></html>
EOF

profile="file://$work/profile"
soffice -env:UserInstallation="$profile" --headless --convert-to rtf --outdir "$work/out" "$work/lo_writer.fodt" >/dev/null
soffice -env:UserInstallation="$profile" --headless --infilter="HTML (StarWriter)" --convert-to rtf \
  --outdir "$work/out" "$work/lo_html.html" >/dev/null
cp "$work/out/lo_writer.rtf" "$work/out/lo_html.rtf" "$here/"
echo "Wrote $here/lo_writer.rtf and $here/lo_html.rtf"
