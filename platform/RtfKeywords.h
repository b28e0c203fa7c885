#pragma once
// The RTF control words the reader acts on, looked up by name.
#include <QByteArrayView>

namespace plat {

enum class Kw : unsigned char {
    Unknown,
    // header and tables
    Ansi, Mac, Pc, Pca, AnsiCpg, Deff, FontTbl, ColorTbl, F, FCharset, Cpg, Red, Green, Blue,
    // destinations: dropped (generated text, lists the writer writes anew),
    // kept as RTF text at their place, kept ahead of the text
    SkipDest, KeepDest, KeepPrologue, KeepWord, Pn, PnLvlCont, Bin,
    // numbering: \pn paragraphs and the list table
    PnLvlBody, PnLvlBlt, PnDec, PnUcLtr, PnLcLtr, PnUcRm, PnLcRm,
    ListTable, List, ListLevel, LevelNfc, ListId,
    // pictures, objects, shapes and fields
    Pict, PngBlip, JpegBlip, OtherBlip, PicW, PicH, PicWGoal, PicHGoal, PicScaleX, PicScaleY,
    Object, ShpPict, NonShpPict, Shp, Field, FldRslt,
    // unicode
    U, Uc,
    // characters
    Fs, B, I, Ul, UlNone, Strike, Cf, V, Plain,
    // paragraphs
    Pard, Par, Ql, Qc, Qr, Qj, Fi, Li, Ri, Ls,
    // tables
    Trowd, Trleft, Cellx, Intbl, Row,
    // special characters
    Tab, Cell, Line, Emdash, Endash, Emspace, Enspace, Bullet, Lquote, Rquote, Ldblquote, Rdblquote,
};

Kw LookupKeyword(QByteArrayView name);

// Characters a document takes for structure or objects (paragraph ends,
// frame markers, object places): they carry no text of their own.
inline bool IsStructureChar(char16_t u) { return u == 0x2029 || u == 0xFDD0 || u == 0xFDD1 || u == 0xFFFC; }
// What a font table's name cannot hold: the ';' that ends it, control
// characters, line breaks and structure characters.
inline bool IsDroppedFromFontName(char16_t u) { return u < 0x20 || u == ';' || u == 0x2028 || IsStructureChar(u); }

inline bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
inline int HexValue(unsigned char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace plat
