#include "rtf/RtfReader.h"

#include "model/CharModel.h"

#include <QTextDocument>
#include <algorithm>

namespace tolva::rtf {

namespace {

constexpr char16_t kReplacement = 0xFFFD;

// Uses the document's default font family, or defaultFaceName() when that family is empty; the
// result is passed to the FormatCache as its fallback face.
QString fallbackFace(const QTextDocument *document)
{
    const QString family = document->defaultFont().family();
    return family.isEmpty() ? defaultFaceName() : family;
}

// Returns where {\rtf starts after an optional UTF-8 byte order mark and any spaces, tabs and line
// ends, or -1 when the input does not begin that way. For example, a byte order mark, a blank and
// a line end before {\rtf1 give 3 + 1 + 1 = 5.
qsizetype headerOffset(QByteArrayView input)
{
    qsizetype i = 0;
    if (input.startsWith("\xEF\xBB\xBF"))
        i = 3;
    while (i < input.size() && (input[i] == ' ' || input[i] == '\t' || input[i] == '\r' || input[i] == '\n'))
        ++i;
    return input.sliced(i).startsWith("{\\rtf") ? i : -1;
}

// An empty array also counts as ASCII, but flushBytes never passes one because it returns early on
// empty input.
bool isAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return uchar(c) < 0x80; });
}

} // namespace

// m_fonts and m_formats keep pointers to m_decoder, m_fonts and m_colors. The header declares
// those members earlier, so they are built first; keep that order.
Reader::Reader(QByteArrayView rtf, QTextDocument *document, qsizetype maxParagraphs, qsizetype maxCharacters)
    : m_tokenizer(rtf),
      m_fonts(&m_decoder),
      m_formats(&m_fonts, &m_colors, fallbackFace(document)),
      m_builder(document, maxParagraphs, maxCharacters),
      m_input(rtf)
{
    // Room for ordinary nesting. The stack never holds more than kMaxDepth groups; deeper ones are
    // only counted in m_extraDepth.
    m_stack.reserve(64);
}

// Without the header it still calls finish() with default attributes and returns false. Otherwise
// it reads until the document's group closes, the input ends or the builder goes over budget, and
// returns true even when it stopped early.
bool Reader::read()
{
    const qsizetype start = headerOffset(m_input);
    if (start < 0) { // not RTF: it does not begin with {\rtf
        m_builder.finish(ParagraphAttributes(), QTextCharFormat());
        return false;
    }
    // The tokenizer restarts at the header, so its positions count from {\rtf; start is added back
    // when progress is reported.
    m_tokenizer = Tokenizer(m_input.sliced(start));
    // Progress goes out about every 4 MiB. The first report comes once the position reaches
    // 4194304, and the next is due 4 MiB past wherever that token ended.
    constexpr qsizetype kReportEvery = 4 * 1024 * 1024;
    qsizetype reportAt = kReportEvery;
    while (!m_done && !m_builder.overBudget()) {
        Token token = m_tokenizer.next();
        if (token.kind == Token::End)
            break;
        handle(token);
        if (m_readUpTo && m_tokenizer.position() >= reportAt) {
            m_readUpTo(start + m_tokenizer.position());
            reportAt = m_tokenizer.position() + kReportEvery;
        }
    }
    // Gathered bytes and a lone first surrogate half are written before finishing; emitText with
    // an empty view turns the pending half into U+FFFD.
    flushBytes();
    if (m_pendingHigh)
        emitText(QStringView());
    int id = 0;
    m_builder.finish(top().paragraph, currentFormat(&id));
    return true;
}

void Reader::handle(const Token &incoming)
{
    // Before the first brace nothing is read. That brace pushes the document's own group with
    // default state.
    if (m_stack.empty()) {
        if (incoming.kind == Token::GroupOpen) {
            m_stack.push_back(Group());
            m_groupJustOpened = true;
        }
        return;
    }
    // The token is copied because consumeSkipped may trim fallback bytes off the front of a text
    // token.
    Token token = incoming;
    if (m_skipCount > 0 && consumeSkipped(token))
        return;
    // groupStart is true only for the first token inside a new group. Only then can \* mark a
    // starred destination or a paired part.
    const bool groupStart = m_groupJustOpened;
    m_groupJustOpened = false;
    if (m_starred && consumeStarred(token))
        return;
    if (top().paired >= Paired::Part && consumePairedPart(token, groupStart))
        return;
    switch (token.kind) {
    case Token::Text:
        handleBytes(token.text, false);
        break;
    case Token::Hex:
        // A \'hh escape arrives as one byte. It is marked escaped so tables treat it apart from
        // plain text.
        handleBytes(std::string_view(reinterpret_cast<const char *>(&token.byte), 1), true);
        break;
    case Token::GroupOpen:
        openGroup();
        break;
    case Token::GroupClose:
        closeGroup();
        break;
    case Token::Symbol:
        // An escaped backslash or brace is a literal text byte, not structure.
        if (token.symbol == '\\' || token.symbol == '{' || token.symbol == '}') {
            handleBytes(std::string_view(&token.symbol, 1), true);
        } else if (token.symbol == '*') {
            // A \* that is not the group's first token leaves m_starred false and is otherwise
            // ignored.
            m_starred = groupStart; // {\* ...}: a destination read only if we know it
        } else {
            // Gathered text is flushed before the symbol acts, so a break or special character
            // follows the text before it.
            flushBytes();
            handleSymbol(token.symbol);
        }
        break;
    case Token::Word:
        flushBytes();
        handleWord(token);
        break;
    case Token::Binary:
        // \bin data is kept only inside a picture; anywhere else it is dropped.
        if (top().destination == Destination::Picture)
            m_picture.addBinary(token.text);
        break;
    case Token::End:
        break;
    }
}

// Text destinations gather bytes for decoding. The font, color and picture tables take raw bytes.
// All other destinations drop them.
void Reader::handleBytes(std::string_view bytes, bool escaped)
{
    Group &g = top();
    switch (g.destination) {
    case Destination::Body:
    case Destination::FieldInstruction:
    case Destination::PropertyName:
    case Destination::PropertyValue:
    case Destination::StyleSheet: {
        // Hidden text is dropped here as bytes, before any decoding.
        if (g.chars.hidden || bytes.empty())
            return;
        // Bytes after a lone first surrogate half: what was gathered is written first, then the
        // half becomes U+FFFD, so the order holds.
        if (m_pendingHigh) {
            flushBytes();
            emitText(QStringView());
        }
        const int codePage = textCodePage();
        // When the code page changes mid-run, the bytes gathered so far are decoded under the old
        // one. Bytes under code page A then B become two decode calls.
        if (!m_bytes.isEmpty() && codePage != m_bytesCodePage)
            flushBytes();
        m_bytesCodePage = codePage;
        m_bytes.append(bytes.data(), qsizetype(bytes.size()));
        break;
    }
    case Destination::FontTable:
        // Hex-escaped name bytes go in one at a time, plain text as a run.
        if (escaped)
            m_fonts.addNameByte(bytes.front());
        else
            m_fonts.addNameBytes(bytes);
        break;
    case Destination::ColorTable:
        // Only plain text reaches the color table; hex escapes there are dropped.
        if (!escaped)
            m_colors.addText(bytes);
        break;
    case Destination::Picture:
        if (!escaped)
            m_picture.addHex(bytes);
        break;
    case Destination::PictureFile: // a file name of ours: letters, digits and a dot, never long
        // A chunk that would take the name past 64 bytes is dropped whole. With 60 bytes held, a
        // 5-byte chunk is lost.
        if (!escaped && m_pictureFile.size() + qsizetype(bytes.size()) <= 64)
            m_pictureFile.append(bytes.data(), qsizetype(bytes.size()));
        break;
    case Destination::Object:
    case Destination::PictureProperties:
    case Destination::Shape:
    case Destination::ListTable:
    case Destination::ListOverrideTable:
    case Destination::OldList:
        break;
    }
}

void Reader::handleUnicode(int value)
{
    m_skipCount = top().unicodeSkip;
    char32_t c = value < 0 ? char32_t(value + 65536) : char32_t(value);
    if (value < -65536 || c > 0x10FFFF)
        c = kReplacement;
    // A character in this range is replaced only when pictureCharacter has a shape for the font's
    // code page; otherwise it stays as read.
    if (c >= 0xF020 && c <= 0xF0FF) {
        // Word writes a picture font's byte as U+F000 + byte, a character no other font shows.
        const int codePage = m_fonts.codePage(top().chars.effectiveFont());
        if (const char16_t shape = pictureCharacter(codePage, uchar(c & 0xFF)))
            c = shape;
    }
    // A second first half in a row makes the earlier one U+FFFD before the new one is held.
    if (c >= 0xD800 && c <= 0xDBFF) {
        if (m_pendingHigh)
            emitText(QStringView());
        m_pendingHigh = char16_t(c);
        return;
    }
    // A second half with no first half before it is written as U+FFFD.
    if (c >= 0xDC00 && c <= 0xDFFF) {
        if (!m_pendingHigh) {
            emitCharacter(kReplacement);
            return;
        }
        const char16_t pair[2] = {m_pendingHigh, char16_t(c)};
        m_pendingHigh = 0;
        emitText(QStringView(pair, 2));
        return;
    }
    emitCharacter(c);
}

void Reader::openGroup()
{
    flushBytes();
    m_skipCount = 0;
    m_groupJustOpened = true;
    if (m_stack.size() >= size_t(kMaxDepth)) {
        ++m_extraDepth;
        return;
    }
    Group copy = top();
    copy.paired = copy.paired == Paired::Holder ? Paired::Part : Paired::None;
    m_stack.push_back(copy);
    enteredGroup();
}

// The font entry is ended when the group where its \f was read closes. The depth is compared
// before either counter drops.
void Reader::closeGroup()
{
    flushBytes();
    m_skipCount = 0;
    if (top().destination == Destination::FontTable
        && m_stack.size() + size_t(m_extraDepth) == m_fontEntryDepth) {
        m_fonts.endEntry(); // an entry without its ';'
    }
    // Groups beyond kMaxDepth close first and pop nothing, mirroring openGroup.
    if (m_extraDepth > 0) {
        --m_extraDepth;
        return;
    }
    // Closing the document's group stops read(), so trailing bytes are ignored.
    if (m_stack.size() <= 1) {
        m_done = true; // the document's own group: anything after it is not read
        return;
    }
    // leavingGroup needs both this group and its parent, so it runs before the pop.
    // endDestinationOf runs only where the destination changes, once per destination group.
    leavingGroup();
    if (top().destination != m_stack[m_stack.size() - 2].destination)
        endDestinationOf(top());
    m_stack.pop_back();
    // The parent's code page may differ, so its lead bytes are restored.
    updateLeadBytes();
}

// The tokenizer passes over the rest of the current group, then closeGroup closes it as though its
// brace had been read.
void Reader::skipGroup()
{
    m_tokenizer.skipGroup();
    closeGroup();
}

// A table word in the document's own group, as in {\rtf1\fonttbl...} with no braces of its own,
// would make the whole document a table, so it is refused.
bool Reader::startDestination(Destination destination)
{
    if (m_stack.size() <= 1 && m_extraDepth == 0)
        return false; // never turn the document's own group into a table
    top().destination = destination;
    return true;
}

// The ASCII shortcut is not taken for picture code pages, whose decoding maps even ASCII bytes
// differently. m_decoded is reused to avoid an allocation per run.
void Reader::flushBytes()
{
    if (m_bytes.isEmpty())
        return;
    m_decoded.clear();
    if (isAscii(m_bytes) && !isPictureCodePage(m_bytesCodePage))
        m_decoded.append(QLatin1StringView(m_bytes));
    else
        m_decoder.decode(m_bytesCodePage, m_bytes.constData(), m_bytes.size(), m_decoded);
    m_bytes.clear();
    emitText(m_decoded);
}

// Values above U+FFFF are split into a surrogate pair.
void Reader::emitCharacter(char32_t character)
{
    if (character <= 0xFFFF) {
        const char16_t unit = char16_t(character);
        emitText(QStringView(&unit, 1));
        return;
    }
    const char16_t pair[2] = {QChar::highSurrogate(character), QChar::lowSurrogate(character)};
    emitText(QStringView(pair, 2));
}

// Also resolves a first surrogate half that found no second half.
void Reader::emitText(QStringView text)
{
    // The recursive call runs with m_pendingHigh already cleared, so it cannot loop. The
    // replacement goes to the same destination as the text.
    if (m_pendingHigh) {
        m_pendingHigh = 0;
        const char16_t replacement = kReplacement;
        emitText(QStringView(&replacement, 1));
    }
    if (text.isEmpty())
        return;
    // Hidden body text is dropped. Destinations not listed here take no text.
    const Group &g = top();
    if (g.destination == Destination::FontTable)
        m_fonts.addNameText(text);
    else if (g.destination == Destination::Body && !g.chars.hidden)
        emitBodyText(text);
    else if (g.destination == Destination::FieldInstruction)
        m_fieldInstruction += text;
    else if (g.destination == Destination::PropertyName)
        m_propertyName += text;
    else if (g.destination == Destination::PropertyValue)
        m_propertyValue += text;
    else if (g.destination == Destination::StyleSheet)
        m_styles.addName(text);
}

// Splits the text at control characters other than tab, DEL, line and paragraph separators, and
// Qt's frame markers. For example, "ab", U+2029, "cd" gives appendText("ab"), a paragraph break,
// then appendText("cd"). Other specials are dropped, and empty slices between them are passed on.
void Reader::emitBodyText(QStringView text)
{
    int id = 0;
    QTextCharFormat format = currentFormat(&id);
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const bool special = (c < 0x20 && c != u'\t') || c == 0x7F || c == 0x2028 || c == 0x2029
                             || c == 0xFDD0 || c == 0xFDD1;
        if (!special)
            continue;
        m_builder.appendText(text.sliced(start, i - start), id, format);
        start = i + 1;
        if (c == 0x2028 || c == 0x2029) {
            m_builder.breakParagraph(top().paragraph, format);
        } else if (c == 0xFDD0 || c == 0xFDD1) {
            // Qt's frame markers: as text they would open frames in the document.
            const char16_t replacement = kReplacement;
            m_builder.appendText(QStringView(&replacement, 1), id, format);
        }
    }
    m_builder.appendText(text.sliced(start), id, format);
}

// Paragraph ends count only in body text, so a \par in a table or field instruction does nothing.
void Reader::breakParagraph()
{
    if (top().destination != Destination::Body)
        return;
    if (m_pendingHigh)
        emitText(QStringView());
    int id = 0;
    const QTextCharFormat format = currentFormat(&id);
    m_builder.breakParagraph(top().paragraph, format);
}

// Chooses which bytes the tokenizer reads as the first of a double-byte pair. The font table uses
// the code page of the entry being read, so its names split by their own charset.
void Reader::updateLeadBytes()
{
    if (m_stack.empty())
        return;
    const Group &g = top();
    if (g.destination == Destination::Picture) {
        m_tokenizer.setLeadBytes(nullptr); // hex digits and \bin data, never double-byte text
        return;
    }
    const int codePage = g.destination == Destination::FontTable ? m_fonts.entryCodePage() : textCodePage();
    m_tokenizer.setLeadBytes(leadBytes(codePage));
}

// A field's instruction and a shape property's name and value are words for the program, never
// pictures: in a Symbol run "HYPERLINK" or "wzDescription" would otherwise read as Greek.
int Reader::textCodePage() const
{
    const Group &g = top();
    const int codePage = m_fonts.codePage(g.chars.effectiveFont());
    if (g.destination != Destination::Body && isPictureCodePage(codePage))
        return m_fonts.documentCodePage();
    return codePage;
}

// m_formats caches a format per character state and writes its id, which the builder receives with
// the format.
const QTextCharFormat &Reader::currentFormat(int *id)
{
    return m_formats.format(top().chars, id);
}

} // namespace tolva::rtf
