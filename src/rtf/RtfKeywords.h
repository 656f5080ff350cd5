#pragma once

// The control words the reader acts on. Every other word is ignored.

#include <string_view>

namespace tolva::rtf {

enum class Keyword {
    Unknown,
    // document
    Ansi, Mac, Pc, Pca, AnsiCodePage, DefaultFont, UnicodeSkipCount, Unicode,
    // destinations
    FontTable, ColorTable, Object, ObjectResult, SkippedDestination,
    // text written twice: {\upr{ANSI text}{\*\ud{Unicode text}}}
    PairedText, UnicodePart,
    // fields: {\field{\*\fldinst HYPERLINK "address"}{\fldrslt text}}
    Field, FieldInstruction, FieldResult,
    // pictures: {\pict ...} with its kind word (KeywordInfo::flag a PictureSource) and numbers
    // (flag a PictureWord); the description in {\*\picprop{\sp{\sn wzDescription}{\sv text}}};
    // a floating picture: {\shp{\*\shpinst ...{\sp{\sn pib}{\sv {\pict ...}}}}{\shprslt ...}}
    // the program's own {\*\tolvapicfile NAME} in place of the data: a picture kept in a file
    Picture, PictureSource, PictureNumber, ShapePicture, PictureProperties, PropertyName, PropertyValue,
    Shape, ShapeInstructions, PictureFile,
    // tables
    Font, FontCharset, FontCodePage, Red, Green, Blue,
    // breaks and characters
    Paragraph, Cell, Row, Character,
    // character format
    // (FlagOn and FlagOff: an on/off attribute of model/CharFlags.h, KeywordInfo::flag its row)
    Plain, FlagOn, FlagOff, Hidden, ColorIndex, FontSize,
    // double-byte text (\dbch) and its own face, size and flags (\af, \afs, \ab, \ai);
    // after \fcs1 those words describe right-to-left text instead
    DoubleByte, SingleByte, FontContext, AssociatedFont, AssociatedSize, AssociatedFlag,
    // paragraph format
    ParagraphDefaults, AlignLeft, AlignCenter, AlignRight,
    // headings: the style sheet's entries {\sN ...\outlinelevelM name;}, a paragraph's \sN and \outlinelevelM
    StyleSheet, ParagraphStyle, OutlineLevel,
    // lists: Word's {\*\listtable{\list{\listlevel\levelnfcN ...}\listidN}} and
    // {\*\listoverridetable{\listoverride\listidN\lsM}}, a paragraph's \lsM and \ilvlK;
    // WordPad's and Word 6's {\*\pn\pnlvlblt ...} (bullets), \pnlvlbody (numbers), \pnlvlN (outline)
    ListTable, ListOverrideTable, ListEntry, ListLevel, LevelNumberFormat, ListId, ListOverride,
    ListOverrideNumber, ListLevelIndex, OldList, OldListBullet, OldListBody, OldListLevel,
};

struct KeywordInfo {
    Keyword keyword = Keyword::Unknown;
    char16_t character = 0; // Keyword::Character: the character it stands for
    unsigned char flag = 0; // FlagOn, FlagOff, AssociatedFlag: the row in kCharFlags; pictures: see above
};

KeywordInfo lookupKeyword(std::string_view name);

} // namespace tolva::rtf
