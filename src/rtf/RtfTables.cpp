#include "rtf/RtfTables.h"

namespace tolva::rtf {

const FontTable::Font *FontTable::find(int number) const
{
    auto found = m_fonts.constFind(number < 0 ? m_defaultFont : number);
    if (found == m_fonts.constEnd() && number >= 0)
        found = m_fonts.constFind(m_defaultFont);
    return found == m_fonts.constEnd() ? nullptr : &*found;
}

int FontTable::codePageOf(const Font &font) const
{
    if (const int picture = codePageForFace(font.name))
        return picture; // Word marks Wingdings and sometimes Symbol as an ordinary character set
    if (font.charset == 2 && !font.name.isEmpty())
        return 1252; // another picture font (Zapf Dingbats, Webdings): its own encoding, bytes kept
    if (font.codePage > 0)
        return font.codePage;
    return codePageForCharset(font.charset, m_documentCodePage);
}

int FontTable::codePage(int number) const
{
    const Font *font = find(number);
    return font ? codePageOf(*font) : m_documentCodePage;
}

QString FontTable::face(int number) const
{
    const Font *font = find(number);
    return font ? font->name : QString();
}

void FontTable::beginEntry(int number)
{
    endEntry();
    m_inEntry = true;
    m_entryNumber = number;
    m_entry = Font();
    m_entryBytes.clear();
}

void FontTable::setEntryCharset(int charset)
{
    if (m_inEntry)
        m_entry.charset = charset;
}

void FontTable::setEntryCodePage(int codePage)
{
    if (m_inEntry)
        m_entry.codePage = codePage;
}

int FontTable::entryCodePage() const
{
    return m_inEntry ? codePageOf(m_entry) : m_documentCodePage;
}

void FontTable::decodeNameBytes()
{
    if (m_entryBytes.isEmpty())
        return;
    // A picture font's name is written in letters, not in its pictures.
    int codePage = codePageOf(m_entry);
    if (isPictureCodePage(codePage))
        codePage = 1252;
    m_decoder->decode(codePage, m_entryBytes.constData(), m_entryBytes.size(), m_entry.name);
    m_entryBytes.clear();
}

void FontTable::addNameBytes(std::string_view bytes)
{
    if (!m_inEntry)
        return;
    const size_t end = bytes.find(';');
    m_entryBytes.append(bytes.data(), qsizetype(std::min(end, bytes.size())));
    if (end != std::string_view::npos)
        endEntry();
}

void FontTable::addNameByte(char byte)
{
    if (m_inEntry)
        m_entryBytes.append(byte);
}

void FontTable::addNameText(QStringView text)
{
    if (!m_inEntry)
        return;
    decodeNameBytes();
    m_entry.name += text;
}

void FontTable::endEntry()
{
    if (!m_inEntry)
        return;
    m_inEntry = false;
    decodeNameBytes();
    // Control characters are no part of a face name, and our writer drops them: kept, they would
    // hide a picture face ("\x11Symbol") that the file read back then reveals.
    m_entry.name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    m_entry.name = m_entry.name.trimmed();
    // The first definition of a number wins. A nameless entry still tells its code page.
    if (!m_fonts.contains(m_entryNumber)) {
        m_fonts.insert(m_entryNumber, m_entry);
        ++m_revision;
    }
}

void ColorTable::addText(std::string_view text)
{
    for (char c : text) {
        if (c != ';')
            continue;
        m_colors.append(m_hasValue ? (m_red | (m_green << 8) | (m_blue << 16)) : -1);
        m_red = m_green = m_blue = 0;
        m_hasValue = false;
    }
}

int ColorTable::color(int index) const
{
    if (index <= 0 || index >= m_colors.size())
        return 0;
    const int value = m_colors.at(index);
    return value < 0 ? 0 : value;
}

} // namespace tolva::rtf
