#pragma once
// Documents the benchmarks share.
#include <QByteArray>

namespace bench {

// About 2 MB (or `bytes`) of RTF in the way Word writes a Russian document: a
// font and a colour table, paragraphs with their own properties, runs of
// bold, italic, coloured and resized text, \'xx Cyrillic and \uN
// characters, bullets.
inline QByteArray MakeFormattedRtf(qsizetype bytes = 2 * 1024 * 1024)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\froman\\fcharset204 Times New Roman;}"
                     "{\\f1\\fswiss\\fcharset204 Arial;}{\\f2\\fnil\\fcharset2 Symbol;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n";
    const char *word = "\\'d2\\'e5\\'ea\\'f1\\'f2 ";
    for (int p = 0; rtf.size() < bytes; ++p) {
        rtf += p % 7 == 3 ? "\\pard{\\pntext\\f2\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf2{\\pntxtb\\'b7}}\\fi-360\\li720 "
                          : (p % 5 == 0 ? "\\pard\\qc " : "\\pard\\qj\\fi709 ");
        for (int r = 0; r < 8; ++r) {
            rtf += "{";
            rtf += r % 4 == 0 ? "\\b" : (r % 4 == 1 ? "\\i\\cf1" : (r % 4 == 2 ? "\\f1\\fs20" : "\\ul"));
            rtf += " ";
            for (int w = 0; w < 6; ++w)
                rtf += word;
            rtf += "plain words \\u1044?\\u1072? }";
        }
        rtf += "\\par\r\n";
    }
    rtf += "}";
    return rtf;
}

} // namespace bench
