/*
 * Maps RTF control word names to what the reader does with them. makeTable fills one hash from
 * name to KeywordInfo, and lookupKeyword builds it on first use and answers every later lookup
 * from it. Most words carry only their Keyword. Picture words put a PictureSource or PictureWord
 * in flag, character-format words put their kCharFlags row there, and character words carry the
 * UTF-16 unit they stand for. Names not in the table come back as Keyword::Unknown.
 */
#include "rtf/RtfKeywords.h"

#include "model/CharFlags.h"
#include "rtf/RtfPicture.h"

#include <algorithm>
#include <unordered_map>

namespace tolva::rtf {

namespace {

using Table = std::unordered_map<std::string_view, KeywordInfo>;

Table makeTable()
{
    Table t;
    // Adds every listed name with the same keyword. emplace leaves an existing name untouched, so
    // the first entry for a name wins.
    auto add = [&t](std::initializer_list<std::string_view> names, Keyword keyword) {
        for (std::string_view name : names)
            t.emplace(name, KeywordInfo{keyword, 0});
    };
    add({"ansi"}, Keyword::Ansi);
    add({"mac"}, Keyword::Mac);
    add({"pc"}, Keyword::Pc);
    add({"pca"}, Keyword::Pca);
    add({"ansicpg"}, Keyword::AnsiCodePage);
    add({"deff"}, Keyword::DefaultFont);
    add({"uc"}, Keyword::UnicodeSkipCount);
    add({"u"}, Keyword::Unicode);
    add({"fonttbl"}, Keyword::FontTable);
    add({"colortbl"}, Keyword::ColorTable);
    add({"object"}, Keyword::Object);
    add({"result"}, Keyword::ObjectResult);
    add({"upr"}, Keyword::PairedText);
    add({"ud"}, Keyword::UnicodePart);
    add({"field"}, Keyword::Field);
    add({"fldinst"}, Keyword::FieldInstruction);
    add({"fldrslt"}, Keyword::FieldResult);
    // Groups whose content is not document text. Fields keep their result (\fldrslt is read as
    // text, a link when the instruction is HYPERLINK). List numbers (\listtext, \pntext) are the
    // text that readers without lists show: the list words say what they stand for.
    add({"info", "listtext", "pntext", "header", "headerl", "headerr", "headerf", "footer", "footerl",
         "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "atndate", "atnref",
         "atnparent", "atntime", "atnicn", "xe", "tc", "tcn", "txe", "rxe", "objdata",
         "objclass", "objname", "objalias", "objsect", "objtime", "objitem", "objtopic", "shprslt",
         "shptxt", "nonshppict", "do", "falt", "panose", "fname", "fontemb", "fontfile",
         "themedata", "colorschememapping", "revtbl", "rsidtbl",
         "generator", "latentstyles", "datastore", "xmlnstbl", "mmathPr", "pgdsctbl", "filetbl",
         "userprops", "docvar", "template", "comment", "author", "operator", "title", "subject",
         "keywords", "doccomm", "company", "pntxta", "pntxtb", "bkmkstart", "bkmkend",
         "protusertbl", "passwordhash", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn",
         "blipuid", "datafield", "formfield", "ud", "private"},
        Keyword::SkippedDestination);
    // Picture structure words. The data kind and the numeric words follow as separate entries
    // whose flag says which one they are.
    add({"pict"}, Keyword::Picture);
    add({"shppict"}, Keyword::ShapePicture);
    add({"shp"}, Keyword::Shape);
    add({"shpinst"}, Keyword::ShapeInstructions);
    add({"picprop"}, Keyword::PictureProperties);
    add({"sn"}, Keyword::PropertyName);
    add({"sv"}, Keyword::PropertyValue);
    add({"tolvapicfile"}, Keyword::PictureFile);
    // \macpict and \pmmetafile map to Unsupported, for which PictureGroup::decoded gives no
    // picture, so such a group is read past.
    const std::pair<std::string_view, PictureSource> sources[] = {
        {"pngblip", PictureSource::Png}, {"jpegblip", PictureSource::Jpeg}, {"wmetafile", PictureSource::Wmf},
        {"emfblip", PictureSource::Emf}, {"dibitmap", PictureSource::Dib}, {"wbitmap", PictureSource::DeviceBitmap},
        {"macpict", PictureSource::Unsupported}, {"pmmetafile", PictureSource::Unsupported},
    };
    for (const auto &[name, source] : sources)
        t.emplace(name, KeywordInfo{Keyword::PictureSource, 0, static_cast<unsigned char>(source)});
    // Each numeric picture word keeps its PictureWord in flag, and PictureGroup::setWord uses it
    // to choose the field the number goes to.
    const std::pair<std::string_view, PictureWord> numbers[] = {
        {"picw", PictureWord::Width}, {"pich", PictureWord::Height}, {"picwgoal", PictureWord::GoalWidth},
        {"pichgoal", PictureWord::GoalHeight}, {"picscalex", PictureWord::ScaleX}, {"picscaley", PictureWord::ScaleY},
        {"wbmbitspixel", PictureWord::BitsPerPixel}, {"wbmwidthbytes", PictureWord::RowBytes},
    };
    for (const auto &[name, word] : numbers)
        t.emplace(name, KeywordInfo{Keyword::PictureNumber, 0, static_cast<unsigned char>(word)});
    add({"f"}, Keyword::Font);
    add({"fcharset"}, Keyword::FontCharset);
    add({"cpg"}, Keyword::FontCodePage);
    add({"red"}, Keyword::Red);
    add({"green"}, Keyword::Green);
    add({"blue"}, Keyword::Blue);
    // Line, page, section and soft line breaks are all read as a paragraph break.
    add({"par", "line", "page", "sect", "softline"}, Keyword::Paragraph);
    add({"cell", "nestcell"}, Keyword::Cell);
    add({"row", "nestrow"}, Keyword::Row);
    add({"plain"}, Keyword::Plain);
    // A kCharFlags row may name several space-separated words for turning its attribute on, off
    // and in double-byte text. Each of them carries the row index in flag.
    for (size_t row = 0; row < kCharFlags.size(); ++row) {
        const CharFlag &flag = kCharFlags[row];
        auto addFlag = [&t, row](std::string_view words, Keyword keyword) {
            // Splits on single spaces and skips empty pieces. For "a  b", "a" is added, the empty
            // piece between the spaces is dropped, then "b" is added. The last piece has no space,
            // so find gives npos and min turns it into the remaining length.
            while (!words.empty()) {
                const size_t end = std::min(words.find(' '), words.size());
                if (end > 0)
                    t.emplace(words.substr(0, end), KeywordInfo{keyword, 0, static_cast<unsigned char>(row)});
                words.remove_prefix(std::min(end + 1, words.size()));
            }
        };
        addFlag(flag.rtfReadOn, Keyword::FlagOn);
        addFlag(flag.rtfReadOff, Keyword::FlagOff);
        addFlag(flag.rtfAssociated, Keyword::AssociatedFlag);
    }
    add({"v"}, Keyword::Hidden);
    add({"cf"}, Keyword::ColorIndex);
    add({"fs"}, Keyword::FontSize);
    add({"dbch"}, Keyword::DoubleByte);
    // Both \loch and \hich end double-byte mode.
    add({"loch", "hich"}, Keyword::SingleByte);
    add({"fcs"}, Keyword::FontContext);
    add({"af"}, Keyword::AssociatedFont);
    add({"afs"}, Keyword::AssociatedSize);
    add({"pard"}, Keyword::ParagraphDefaults);
    // Justified and distributed alignments are read as left.
    add({"ql", "qj", "qd", "qk"}, Keyword::AlignLeft);
    add({"qc"}, Keyword::AlignCenter);
    add({"qr"}, Keyword::AlignRight);
    add({"stylesheet"}, Keyword::StyleSheet);
    add({"s"}, Keyword::ParagraphStyle);
    add({"outlinelevel"}, Keyword::OutlineLevel);
    add({"listtable"}, Keyword::ListTable);
    add({"listoverridetable"}, Keyword::ListOverrideTable);
    add({"list"}, Keyword::ListEntry);
    add({"listlevel"}, Keyword::ListLevel);
    add({"levelnfc", "levelnfcn"}, Keyword::LevelNumberFormat);
    add({"listid"}, Keyword::ListId);
    add({"listoverride"}, Keyword::ListOverride);
    add({"ls"}, Keyword::ListOverrideNumber);
    add({"ilvl"}, Keyword::ListLevelIndex);
    add({"pn"}, Keyword::OldList);
    add({"pnlvlblt"}, Keyword::OldListBullet);
    add({"pnlvlbody"}, Keyword::OldListBody);
    add({"pnlvl"}, Keyword::OldListLevel);

    // Words that stand for one character; the reader takes its UTF-16 code unit from
    // KeywordInfo::character.
    const std::pair<std::string_view, char16_t> characters[] = {
        {"tab", u'\t'}, {"emdash", 0x2014}, {"endash", 0x2013}, {"bullet", 0x2022},
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"emspace", 0x2003}, {"enspace", 0x2002}, {"qmspace", 0x2005}, {"zwj", 0x200D},
        {"zwnj", 0x200C}, {"zwbo", 0x200B}, {"ltrmark", 0x200E}, {"rtlmark", 0x200F},
    };
    for (const auto &[name, character] : characters)
        t.emplace(name, KeywordInfo{Keyword::Character, character});
    return t;
}

} // namespace

KeywordInfo lookupKeyword(std::string_view name)
{
    // A function-local static is initialised once, on the first call, even when calls race; every
    // later call only searches it.
    static const Table table = makeTable();
    const auto found = table.find(name);
    // A name not in the table gives the default KeywordInfo: Keyword::Unknown, character 0, flag
    // 0.
    return found == table.end() ? KeywordInfo{} : found->second;
}

} // namespace tolva::rtf
