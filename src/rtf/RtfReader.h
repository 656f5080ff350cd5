#pragma once

// Interprets the tokens of an RTF document into a QTextDocument. Groups live on an explicit
// stack of bounded height: nesting deeper than that is counted, not stored, so no input can
// exhaust the stack or memory.

#include "rtf/Rtf.h"
#include "rtf/RtfCodePages.h"
#include "rtf/RtfDocumentBuilder.h"
#include "rtf/RtfFormatCache.h"
#include "rtf/RtfKeywords.h"
#include "rtf/RtfParagraphTables.h"
#include "rtf/RtfPicture.h"
#include "rtf/RtfTables.h"
#include "rtf/RtfTokenizer.h"

#include <functional>
#include <vector>

class QTextDocument;

namespace tolva::rtf {

class Reader {
public:
    // The budgets are the builder's (see DocumentBuilder).
    Reader(QByteArrayView rtf, QTextDocument *document, qsizetype maxParagraphs, qsizetype maxCharacters);

    // Told now and then how many bytes from the input's start are read and never looked at again.
    void setReadUpTo(std::function<void(qsizetype)> readUpTo) { m_readUpTo = std::move(readUpTo); }
    // Gives the bytes of pictures written by name ({\*\tolvapicfile NAME} in place of their data).
    void setPictureLookup(PictureLookup lookup) { m_pictureLookup = std::move(lookup); }

    // Reads the whole input; the bytes must start (after blanks or a byte order mark) with {\rtf.
    // Stops early when the text is over budget.
    bool read();
    bool overBudget() const { return m_builder.overBudget(); }

    static constexpr int kMaxDepth = 10000;

private:
    enum class Destination {
        Body, FontTable, ColorTable, Object, FieldInstruction,
        // a \pict group, its {\*\picprop}, and a property's name and value there or in a shape
        Picture, PictureProperties, PropertyName, PropertyValue, Shape, PictureFile,
        // the tables paragraphs refer to (RtfParagraphTables.h), and a paragraph's {\*\pn ...}
        StyleSheet, ListTable, ListOverrideTable, OldList,
    };

    // Where a group stands in {\upr{ANSI}{\*\ud{Unicode}}}: only the Unicode part is read.
    enum class Paired : unsigned char { None, Holder, Part, StarredPart };

    struct Group {
        CharState chars;
        ParagraphAttributes paragraph;
        int listOverride = 0;   // \ls: 0 outside Word's lists
        int listLevelIndex = 0; // \ilvl
        int unicodeSkip = 1; // \uc
        Destination destination = Destination::Body;
        Paired paired = Paired::None;
        bool complexScript = false; // \fcs1: associated words are about right-to-left text
    };

    void handle(const Token &token);
    void handleWord(const Token &token);
    void handleSymbol(char symbol);
    void handleBytes(std::string_view bytes, bool escaped);
    void handleUnicode(int value);
    void openGroup();
    void closeGroup();
    void skipGroup();
    bool startDestination(Destination destination);
    bool consumeSkipped(Token &token);
    bool consumePairedPart(const Token &token, bool groupStart);
    bool consumeStarred(const Token &token);

    // Pictures (RtfReaderPictures.cpp).
    void handlePictureWord(const KeywordInfo &info, const Token &token);
    void endDestinationOf(const Group &closing);
    void emitPicture();

    // Paragraphs: styles, outline levels and lists (RtfReaderParagraphs.cpp).
    void handleParagraphWord(const KeywordInfo &info, const Token &token);
    void enteredGroup();
    void leavingGroup();
    void updateListOf(Group &group);

    void flushBytes();
    void emitText(QStringView text);
    void emitCharacter(char32_t character);
    void emitBodyText(QStringView text);
    void breakParagraph();
    void updateLeadBytes();
    int textCodePage() const;
    const QTextCharFormat &currentFormat(int *id);

    Group &top() { return m_stack.back(); }
    const Group &top() const { return m_stack.back(); }

    Tokenizer m_tokenizer;
    Decoder m_decoder;
    FontTable m_fonts;
    ColorTable m_colors;
    FormatCache m_formats;
    DocumentBuilder m_builder;
    QByteArrayView m_input;
    std::function<void(qsizetype)> m_readUpTo;

    std::vector<Group> m_stack;
    qsizetype m_extraDepth = 0;  // groups opened beyond kMaxDepth
    bool m_groupJustOpened = false;
    bool m_done = false;
    int m_skipCount = 0;         // fallback characters still to skip after \u
    char16_t m_pendingHigh = 0;  // first half of a surrogate pair
    QByteArray m_bytes;          // text bytes gathered for decoding in one go
    int m_bytesCodePage = 0;
    QString m_decoded;
    bool m_documentCodePageSet = false;
    size_t m_fontEntryDepth = 0; // group depth at which the current font entry began
    bool m_starred = false;      // {\* read: the group is skipped unless it is one we know
    QString m_fieldInstruction;  // of the field being read
    PictureGroup m_picture;      // the \pict group being read
    PictureLookup m_pictureLookup;
    QByteArray m_pictureFile;    // the name its data is kept under, if any
    bool m_shapePicture = false; // it is a floating shape's picture
    QString m_propertyName;      // of the picture property being read
    QString m_propertyValue;
    StyleSheet m_styles;
    ListTables m_lists;
    size_t m_styleSheetDepth = 0; // the style sheet group's place on the stack; its entries one deeper
    ParagraphAttributes m_oldList; // what the {\*\pn ...} being read makes its paragraph
};

} // namespace tolva::rtf
