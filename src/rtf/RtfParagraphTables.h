#pragma once

// What a paragraph's style and list words refer to: the style sheet (which styles are headings:
// an outline level, or a name "heading N" as Word and LibreOffice give it, in any producer's
// file) and Word's list table with its overrides (which list numbers at which level, which only
// shows bullets). Both are read before the text that uses them.

#include "model/ParagraphAttributes.h"

#include <QHash>
#include <QString>
#include <QStringView>
#include <array>

namespace tolva::rtf {

// \outlinelevelN: 0 to 8 are headings 1 to 9 (kept as 1 to 3), 9 is body text.
ParagraphKind kindOfOutlineLevel(int outlineLevel);

class StyleSheet {
public:
    // An entry is one group of the style sheet: {\sN ... name;}; \s0 when it has no \s.
    void beginEntry();
    void setNumber(int number) { m_number = number; }
    void setOutlineLevel(int level) { m_outlineLevel = level; }
    void addName(QStringView text);
    void endEntry();

    ParagraphKind kindOf(int style) const { return m_headings.value(style, ParagraphKind::Body); }

private:
    bool m_inEntry = false;
    int m_number = 0;
    int m_outlineLevel = -1;
    QString m_name;
    QHash<int, ParagraphKind> m_headings;
};

class ListTables {
public:
    // {\list ...{\listlevel\levelnfcN ...}... \listidN}
    void beginList();
    void beginLevel();
    void setLevelFormat(int numberFormat);
    void setListId(int id);
    // {\listoverride\listidN ...\lsM}
    void beginOverride();
    void setOverrideListId(int id);
    void setOverrideNumber(int number);
    // The end of either table: its last entry is complete.
    void endEntries();

    // What \lsN\ilvlM stands for: bulleted (or unknown), or numbered.
    ListKind kindOf(int override, int levelIndex) const;

private:
    static constexpr int kLevels = 9;
    static constexpr qsizetype kMaxEntries = 1 << 16; // far beyond any real file; bounds hostile ones

    struct Levels {
        std::array<int, kLevels> formats{}; // \levelnfc, 0 (decimal) until given
    };
    Levels m_list;
    int m_levelIndex = -1;
    int m_listId = 0;
    bool m_inList = false;
    int m_overrideListId = 0;
    int m_overrideNumber = 0;
    bool m_inOverride = false;
    QHash<int, Levels> m_lists;    // by list id
    QHash<int, int> m_overrides;   // \ls number to list id

    void endList();
    void endOverride();
};

} // namespace tolva::rtf
