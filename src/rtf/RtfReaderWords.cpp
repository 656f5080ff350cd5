// What each control word does to the reader's state: the document's code page and tables, the
// character and paragraph format of the current group, breaks and special characters.

#include "rtf/RtfReader.h"

#include "model/CharFlags.h"
#include "rtf/RtfFields.h"

#include <algorithm>

namespace tolva::rtf {

namespace {

// Sets or clears the bit flagBit(row) and leaves the other bits as they were.
void setFlag(unsigned &flags, size_t row, bool on)
{
    flags = on ? flags | flagBit(row) : flags & ~flagBit(row);
}

} // namespace

// on is true for a bare word or a non-zero number: \b turns a flag on, \b0 turns it off.
void Reader::handleWord(const Token &token)
{
    const KeywordInfo info = lookupKeyword(token.text);
    Group &g = top();
    const int p = token.parameter;
    const bool has = token.hasParameter;
    const bool on = !has || p != 0;
    switch (info.keyword) {
    case Keyword::Unknown:
        break;
    case Keyword::Ansi:
        break;
    case Keyword::Mac:
    case Keyword::Pc:
    case Keyword::Pca:
        // These words set the document code page only until \ansicpg is seen. \ansicpg wins
        // whichever comes first: \pc gives 437 unless \ansicpg preceded it.
        if (!m_documentCodePageSet)
            m_fonts.setDocumentCodePage(info.keyword == Keyword::Mac ? 10000 : info.keyword == Keyword::Pc ? 437 : 850);
        updateLeadBytes();
        break;
    case Keyword::AnsiCodePage:
        // \ansicpg without a number sets code page 0.
        m_fonts.setDocumentCodePage(has ? p : 0);
        m_documentCodePageSet = true;
        updateLeadBytes();
        break;
    case Keyword::DefaultFont:
        // Text with no font of its own may take its code page from the default font, so the lead
        // bytes are recomputed.
        if (has)
            m_fonts.setDefaultFont(p);
        updateLeadBytes();
        break;
    case Keyword::UnicodeSkipCount:
        if (has)
            g.unicodeSkip = std::clamp(p, 0, 16);
        break;
    case Keyword::Unicode:
        if (has)
            handleUnicode(p);
        break;
    case Keyword::FontTable:
        if (startDestination(Destination::FontTable))
            updateLeadBytes();
        break;
    case Keyword::ColorTable:
        startDestination(Destination::ColorTable);
        break;
    case Keyword::Object:
        startDestination(Destination::Object);
        break;
    case Keyword::ObjectResult:
        // An object's result is read as ordinary body text; the rest of the object is dropped.
        if (g.destination == Destination::Object)
            g.destination = Destination::Body;
        break;
    case Keyword::PairedText:
        g.paired = Paired::Holder;
        break;
    case Keyword::UnicodePart:
        break;
    case Keyword::Field:
        m_fieldInstruction.clear();
        break;
    case Keyword::FieldInstruction:
        if (startDestination(Destination::FieldInstruction)) {
            m_fieldInstruction.clear();
            updateLeadBytes();
        }
        break;
    case Keyword::FieldResult:
        // A field inside a link's result keeps the outer link unless it is a link itself.
        if (g.destination == Destination::Body) {
            // The link is set on the result group's copy, so it ends with that group. An empty
            // address keeps any outer link.
            if (const QString link = hyperlinkAddress(m_fieldInstruction); !link.isEmpty())
                g.chars.link = link;
        }
        m_fieldInstruction.clear();
        break;
    case Keyword::Picture:
    case Keyword::PictureSource:
    case Keyword::PictureNumber:
    case Keyword::ShapePicture:
    case Keyword::PictureProperties:
    case Keyword::PropertyName:
    case Keyword::PropertyValue:
    case Keyword::Shape:
    case Keyword::ShapeInstructions:
    case Keyword::PictureFile:
        handlePictureWord(info, token);
        break;
    case Keyword::SkippedDestination:
        // A skipped destination in the document's own group is ignored rather than skipping the
        // whole document.
        if (m_stack.size() > 1 || m_extraDepth > 0)
            skipGroup();
        break;
    case Keyword::Font:
        if (!has)
            break;
        // Inside the font table, \f starts an entry, and closeGroup compares against the recorded
        // depth to end an entry that has no ';'.
        if (g.destination == Destination::FontTable) {
            m_fonts.beginEntry(p);
            m_fontEntryDepth = m_stack.size() + size_t(m_extraDepth);
        } else {
            g.chars.font = p;
        }
        // The font decides the text code page, so the lead bytes follow it.
        updateLeadBytes();
        break;
    case Keyword::FontCharset:
        if (g.destination == Destination::FontTable && has) {
            m_fonts.setEntryCharset(p);
            updateLeadBytes();
        }
        break;
    case Keyword::FontCodePage:
        if (g.destination == Destination::FontTable && has) {
            m_fonts.setEntryCodePage(p);
            updateLeadBytes();
        }
        break;
    case Keyword::Red:
    case Keyword::Green:
    case Keyword::Blue:
        if (g.destination == Destination::ColorTable) {
            if (info.keyword == Keyword::Red)
                m_colors.setRed(p);
            else if (info.keyword == Keyword::Green)
                m_colors.setGreen(p);
            else
                m_colors.setBlue(p);
        }
        break;
    case Keyword::Paragraph:
        breakParagraph();
        break;
    case Keyword::Cell:
        // Cell and row ends count only in body text; the group's paragraph attributes close the
        // row.
        if (g.destination == Destination::Body) {
            int id = 0;
            const QTextCharFormat format = currentFormat(&id);
            m_builder.endCell(id, format);
        }
        break;
    case Keyword::Row:
        if (g.destination == Destination::Body) {
            int id = 0;
            const QTextCharFormat format = currentFormat(&id);
            m_builder.endRow(g.paragraph, format);
        }
        break;
    case Keyword::Character:
        emitCharacter(info.character);
        break;
    case Keyword::Plain: {
        // The link is saved and put back so that \plain resets only the format.
        const QString link = g.chars.link; // the field's, not a format: \plain keeps it
        g.chars = CharState();
        g.chars.link = link;
        updateLeadBytes();
        break;
    }
    case Keyword::FlagOn:
    case Keyword::FlagOff:
        // FlagOff clears the flag whatever its number.
        setFlag(g.chars.flags, info.flag, info.keyword == Keyword::FlagOn && on);
        break;
    case Keyword::Hidden:
        g.chars.hidden = on;
        break;
    case Keyword::ColorIndex:
        g.chars.color = has ? p : 0;
        break;
    case Keyword::FontSize:
        // A missing or non-positive size resets to 24 half-points, and larger values are capped:
        // \fs0 gives 24, \fs5000 gives 3276.
        g.chars.halfPoints = has && p > 0 ? std::min(p, 3276) : 24;
        break;
    case Keyword::DoubleByte:
        g.chars.doubleByte.active = true;
        updateLeadBytes();
        break;
    case Keyword::SingleByte:
        g.chars.doubleByte.active = false;
        updateLeadBytes();
        break;
    // The associated words count for double-byte text only; elsewhere they describe
    // right-to-left text, which the document model does not tell apart.
    case Keyword::FontContext:
        // Only \fcs1 marks the group as complex script; any other value or none clears the mark.
        g.complexScript = has && p == 1;
        break;
    case Keyword::AssociatedFont:
        // Associated words apply only while double-byte text is on and the group is not complex
        // script.
        if (g.chars.doubleByte.active && !g.complexScript && has) {
            g.chars.doubleByte.font = p;
            updateLeadBytes();
        }
        break;
    case Keyword::AssociatedSize:
        if (g.chars.doubleByte.active && !g.complexScript)
            g.chars.doubleByte.halfPoints = has && p > 0 ? std::min(p, 3276) : 24;
        break;
    case Keyword::AssociatedFlag:
        if (g.chars.doubleByte.active && !g.complexScript) {
            // flagsSet records that this flag was given, whether on or off.
            g.chars.doubleByte.flagsSet |= flagBit(info.flag);
            setFlag(g.chars.doubleByte.flags, info.flag, on);
        }
        break;
    case Keyword::ParagraphDefaults:
    case Keyword::AlignLeft:
    case Keyword::AlignCenter:
    case Keyword::AlignRight:
    case Keyword::StyleSheet:
    case Keyword::ParagraphStyle:
    case Keyword::OutlineLevel:
    case Keyword::ListTable:
    case Keyword::ListOverrideTable:
    case Keyword::ListEntry:
    case Keyword::ListLevel:
    case Keyword::LevelNumberFormat:
    case Keyword::ListId:
    case Keyword::ListOverride:
    case Keyword::ListOverrideNumber:
    case Keyword::ListLevelIndex:
    case Keyword::OldList:
    case Keyword::OldListBullet:
    case Keyword::OldListBody:
    case Keyword::OldListLevel:
        handleParagraphWord(info, token);
        break;
    }
}

void Reader::handleSymbol(char symbol)
{
    switch (symbol) {
    case '\n':
        breakParagraph(); // a backslash before a line end, as TextEdit writes paragraph ends
        break;
    case '~':
        // Nonbreaking space, nonbreaking hyphen and soft hyphen, in that order of cases.
        emitCharacter(0x00A0);
        break;
    case '_':
        emitCharacter(0x2011);
        break;
    case '-':
        emitCharacter(0x00AD);
        break;
    default:
        break;
    }
}

} // namespace tolva::rtf
