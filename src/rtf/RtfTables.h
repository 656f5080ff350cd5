#pragma once

// The font and colour tables of an RTF document, filled as the reader meets their entries.

#include "rtf/RtfCodePages.h"

#include <QHash>
#include <QList>
#include <QString>
#include <string_view>

namespace tolva::rtf {

class FontTable {
public:
    explicit FontTable(Decoder *decoder) : m_decoder(decoder) {}

    // \ansicpg (0 or missing means 1252) and \deff.
    void setDocumentCodePage(int codePage) { m_documentCodePage = codePage > 0 ? codePage : 1252; }
    int documentCodePage() const { return m_documentCodePage; }
    void setDefaultFont(int number) { m_defaultFont = number; }

    // The code page of a font's bytes; -1 means the default font.
    int codePage(int number) const;
    // The face name of a font, or an empty text when the table has none for it or the default.
    QString face(int number) const;

    // Entries as the table gives them: \fN, its \fcharset and \cpg, the name up to ';'.
    void beginEntry(int number);
    void setEntryCharset(int charset);
    void setEntryCodePage(int codePage);
    int entryCodePage() const;
    void addNameBytes(std::string_view bytes); // a raw ';' ends the name
    void addNameByte(char byte);               // from \'hh: never ends the name
    void addNameText(QStringView text);
    void endEntry();

    // Increases whenever an entry is added, so cached formats know to go stale.
    int revision() const { return m_revision; }

private:
    struct Font {
        QString name;
        int charset = -1;
        int codePage = 0;
    };
    const Font *find(int number) const;
    int codePageOf(const Font &font) const;
    void decodeNameBytes();

    Decoder *m_decoder;
    QHash<int, Font> m_fonts;
    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    int m_revision = 0;
    bool m_inEntry = false;
    int m_entryNumber = 0;
    Font m_entry;
    QByteArray m_entryBytes;
};

class ColorTable {
public:
    void setRed(int value) { m_red = clampComponent(value); m_hasValue = true; }
    void setGreen(int value) { m_green = clampComponent(value); m_hasValue = true; }
    void setBlue(int value) { m_blue = clampComponent(value); m_hasValue = true; }
    void addText(std::string_view text); // each ';' ends an entry

    // The colour value (0x00BBGGRR) of \cfN: 0, a missing entry and an empty one are black.
    int color(int index) const;
    int revision() const { return m_colors.size(); }

private:
    static int clampComponent(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

    QList<int> m_colors; // -1 for an empty (automatic) entry
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_hasValue = false;
};

} // namespace tolva::rtf
