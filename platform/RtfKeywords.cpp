// The table of RTF control words: the ones the reader acts on and the
// destinations whose content it skips (their text must not reach the document).
#include "RtfKeywords.h"

#include "Rtf.h"

#include <string_view>
#include <unordered_map>

namespace plat {

namespace {

const std::unordered_map<std::string_view, Kw> &Table()
{
    static const std::unordered_map<std::string_view, Kw> table = [] {
        std::unordered_map<std::string_view, Kw> t = {
            {"ansi", Kw::Ansi}, {"mac", Kw::Mac}, {"pc", Kw::Pc}, {"pca", Kw::Pca},
            {"ansicpg", Kw::AnsiCpg}, {"deff", Kw::Deff}, {"fonttbl", Kw::FontTbl},
            {"colortbl", Kw::ColorTbl}, {"f", Kw::F}, {"fcharset", Kw::FCharset}, {"cpg", Kw::Cpg},
            {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue},
            {"pn", Kw::Pn}, {"pnlvlcont", Kw::PnLvlCont}, {"bin", Kw::Bin},
            {"u", Kw::U}, {"uc", Kw::Uc},
            {"fs", Kw::Fs}, {"b", Kw::B}, {"i", Kw::I}, {"ul", Kw::Ul}, {"uld", Kw::Ul},
            {"uldb", Kw::Ul}, {"ulw", Kw::Ul}, {"uldash", Kw::Ul}, {"ulwave", Kw::Ul},
            {"ulth", Kw::Ul}, {"uldashd", Kw::Ul}, {"uldashdd", Kw::Ul}, {"ulnone", Kw::UlNone},
            {"strike", Kw::Strike}, {"striked", Kw::Strike}, {"cf", Kw::Cf}, {"v", Kw::V},
            {"plain", Kw::Plain},
            {"pard", Kw::Pard}, {"par", Kw::Par}, {"sect", Kw::Par}, {"row", Kw::Row},
            {"nestrow", Kw::Par}, {"trowd", Kw::Trowd}, {"cellx", Kw::Cellx}, {"intbl", Kw::Intbl},
            {"trleft", Kw::Trleft},
            {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr}, {"qj", Kw::Qj}, {"qd", Kw::Qj},
            {"fi", Kw::Fi}, {"li", Kw::Li}, {"ri", Kw::Ri}, {"lin", Kw::Li}, {"rin", Kw::Ri},
            {"ls", Kw::Ls},
            {"tab", Kw::Tab}, {"cell", Kw::Cell}, {"nestcell", Kw::Tab}, {"line", Kw::Line},
            {"emdash", Kw::Emdash}, {"endash", Kw::Endash}, {"emspace", Kw::Emspace},
            {"enspace", Kw::Enspace}, {"bullet", Kw::Bullet}, {"lquote", Kw::Lquote},
            {"rquote", Kw::Rquote}, {"ldblquote", Kw::Ldblquote}, {"rdblquote", Kw::Rdblquote},
        };
        // Pictures and objects: shown as a picture or a placeholder and
        // written back as they were.
        t.emplace("pngblip", Kw::PngBlip);
        t.emplace("jpegblip", Kw::JpegBlip);
        for (const char *name : {"emfblip", "wmetafile", "macpict", "pmmetafile", "dibitmap", "wbitmap"})
            t.emplace(name, Kw::OtherBlip);
        t.insert({{"pict", Kw::Pict}, {"picw", Kw::PicW}, {"pich", Kw::PicH}, {"picwgoal", Kw::PicWGoal},
                  {"pichgoal", Kw::PicHGoal}, {"picscalex", Kw::PicScaleX}, {"picscaley", Kw::PicScaleY},
                  {"object", Kw::Object}, {"shppict", Kw::ShpPict}, {"nonshppict", Kw::NonShpPict},
                  {"shp", Kw::Shp}, {"field", Kw::Field}, {"fldrslt", Kw::FldRslt}});
        // Destinations whose text the reader makes anew from what it
        // interprets: dropped.
        t.insert({{"pnlvlbody", Kw::PnLvlBody}, {"pnlvlblt", Kw::PnLvlBlt}, {"pndec", Kw::PnDec},
                  {"pnucltr", Kw::PnUcLtr}, {"pnlcltr", Kw::PnLcLtr}, {"pnucrm", Kw::PnUcRm},
                  {"pnlcrm", Kw::PnLcRm}, {"listtable", Kw::ListTable}, {"listoverridetable", Kw::ListTable},
                  {"list", Kw::List}, {"listlevel", Kw::ListLevel}, {"levelnfc", Kw::LevelNfc},
                  {"levelnfcn", Kw::LevelNfc}, {"listid", Kw::ListId}});
        for (const char *name : {"pntext", "pntxta", "pntxtb", "listtext"})
            t.emplace(name, Kw::SkipDest);
        // Destinations that describe the whole document: kept ahead of the
        // text when they stand before it.
        for (const char *name :
             {"info", "stylesheet", "themedata", "colorschememapping", "latentstyles", "datastore",
              "generator", "rsidtbl", "revtbl", "filetbl", "xmlnstbl", "mmathPr", "userprops", "docvar",
              "template", "pgdsctbl", "wgrffmtfilter", "defchp", "defpap", "listpicture"})
            t.emplace(name, Kw::KeepPrologue);
        // Marks of footnotes, comments and page numbers, which office
        // programs number themselves: kept as RTF text where they stand.
        for (const char *name : {"chftn", "chatn", "chpgn", "chftnsep", "chftnsepc"})
            t.emplace(name, Kw::KeepWord);
        // Destinations whose content never reaches the text: kept as RTF
        // text where they stand.
        for (const char *name :
             {"objdata", "fldinst", "header", "headerl", "headerr", "headerf", "footer", "footerl", "footerr",
              "footerf", "footnote", "annotation", "atnid", "atnauthor", "xe", "tc", "tcn", "txe", "rxe",
              "bkmkstart", "bkmkend", "datafield", "formfield", "shpinst", "falt", "panose", "fchars",
              "lchars", "author", "operator", "title", "subject", "keywords", "comment", "doccomm",
              "company", "category", "manager", "hlinkbase", "private", "ftnsep", "ftnsepc", "ftncn",
              "aftnsep", "aftnsepc", "aftncn"})
            t.emplace(name, Kw::KeepDest);
        return t;
    }();
    return table;
}

} // namespace

unsigned RtfLossOf(QByteArrayView keyword, [[maybe_unused]] bool hasParam, [[maybe_unused]] int param)
{
    // Pictures, objects, tables, headers, footers, footnotes, comments,
    // hidden text and field instructions are kept and not named here (the
    // reader names the hidden text and field instructions it cannot keep).
    static const std::unordered_map<std::string_view, unsigned> table = {
        {"nestcell", rlTables}, {"nestrow", rlTables},
        {"clmgf", rlMergedCells}, {"clmrg", rlMergedCells}, {"clvmgf", rlMergedCells}, {"clvmrg", rlMergedCells},
    };
    if (keyword.size() > 16)
        return 0;
    const auto it = table.find(std::string_view(keyword.data(), size_t(keyword.size())));
    if (it == table.end())
        return 0;
    return it->second;
}

QStringList RtfLossNames(unsigned losses)
{
    static const std::pair<unsigned, const char16_t *> names[] = {
        {rlPictures, u"рисунки"},
        {rlTables, u"таблицы внутри таблиц (останется только текст их ячеек)"},
        {rlObjects, u"внедрённые объекты"},
        {rlHeaders, u"колонтитулы"},
        {rlFootnotes, u"сноски"},
        {rlComments, u"примечания"},
        {rlHidden, u"скрытый текст"},
        {rlFields, u"коды полей (например, адреса ссылок)"},
        {rlMergedCells, u"объединение ячеек таблиц"},
        {rlKeptDeleted, u"скрытые части документа (колонтитулы, сноски, закладки, коды полей), стоявшие в удалённом тексте"},
    };
    QStringList out;
    for (const auto &[flag, name] : names)
        if (losses & flag)
            out << QString::fromUtf16(name);
    return out;
}

Kw LookupKeyword(QByteArrayView name)
{
    if (name.size() > 32)
        return Kw::Unknown;
    const auto &t = Table();
    const auto it = t.find(std::string_view(name.data(), size_t(name.size())));
    return it == t.end() ? Kw::Unknown : it->second;
}

} // namespace plat
