/*
 * Builds reproducible test documents from a seed: fillRandomDocument draws a run length, a set of
 * character attributes and a run of text in turn, inserts the run with those attributes, and
 * breaks the paragraph with a freshly drawn alignment once enough characters have gone by. All
 * draws come from one QRandomGenerator in a fixed order, so the same options give the same
 * document, and changing the order or number of draws changes every generated document.
 */
#pragma once

// Seeded documents for round-trip tests and benchmarks: mixed ASCII and Japanese text, a format
// change every few characters and a paragraph break every few dozen, random alignments.

#include "model/CharModel.h"

#include <QFont>
#include <QRandomGenerator>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>

namespace tolva::testing {

struct RandomDocumentOptions {
    int characters = 1000;
    int charactersPerRun = 8;
    int charactersPerParagraph = 60;
    quint32 seed = 1;
    bool wideCharacters = true; // Japanese, symbols outside code page 932, an emoji now and then
    bool markupCharacters = true; // '<', '>' and '&' (which the Shift_JIS page writes unescaped)
};

inline QString randomRunText(QRandomGenerator &random, int length, bool wide, bool markup = true)
{
    static const QString withMarkup = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789 .,;:!?<>&\\{}'\"");
    static const QString withoutMarkup = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCXYZ0123456789 .,;:!?\\{}'\"");
    const QString &ascii = markup ? withMarkup : withoutMarkup;
    static const QString japanese = QStringLiteral("日本語のテキスト漢字かなカナ①～ー、。「」");
    static const QString others = QStringLiteral("éüß€½—");
    QString text;
    for (int i = 0; i < length; ++i) {
        // Each character takes two draws whether or not wide is set; with wide, 60 of the 100
        // picks give ASCII, 34 Japanese, 5 the others and 1 the emoji.
        const int pick = random.bounded(100);
        if (!wide || pick < 60)
            text += ascii.at(random.bounded(ascii.size()));
        else if (pick < 94)
            text += japanese.at(random.bounded(japanese.size()));
        else if (pick < 99)
            text += others.at(random.bounded(others.size()));
        else
            text += QString::fromUcs4(U"\U0001F600");
    }
    return text;
}

inline CharAttributes randomAttributes(QRandomGenerator &random)
{
    static const QStringList faces = {defaultFaceName(), QStringLiteral("Courier New"),
                                      QStringLiteral("ＭＳ 明朝"), QStringLiteral("Arial")};
    static const double sizes[] = {8, 9, 10, 10.5, 11, 12, 14, 20};
    static const int colors[] = {0, 255, 0xFF00, 0xFF0000, 0x0A0B0C, 0xFFFFFF};
    CharAttributes a;
    // Bold comes about one run in three, italic one in four, underline one in five and strike one
    // in eight.
    a.bold = random.bounded(3) == 0;
    a.italic = random.bounded(4) == 0;
    a.underline = random.bounded(5) == 0;
    a.strike = random.bounded(8) == 0;
    a.color = colors[random.bounded(int(std::size(colors)))];
    a.face = faces[random.bounded(faces.size())];
    a.size = sizes[random.bounded(int(std::size(sizes)))];
    return a;
}

// Fills an empty document. Every character gets explicit attributes.
inline void fillRandomDocument(QTextDocument &document, const RandomDocumentOptions &options)
{
    QRandomGenerator random(options.seed);
    document.setUndoRedoEnabled(false);
    QTextCursor cursor(&document);
    cursor.beginEditBlock();
    int written = 0;
    int untilBreak = options.charactersPerParagraph;
    QTextBlockFormat block;
    block.setAlignment(qtAlignment(Alignment(random.bounded(3))));
    cursor.setBlockFormat(block);
    while (written < options.characters) {
        // Runs are 1 to 2 * charactersPerRun - 1 characters long; with 8, from 1 to 15.
        const int length = std::max(1, int(random.bounded(options.charactersPerRun * 2)));
        const QTextCharFormat format = formatOf(randomAttributes(random));
        // The last run is cut to what is left of the budget.
        const QString text = randomRunText(random, std::min(length, options.characters - written),
                                           options.wideCharacters, options.markupCharacters);
        cursor.insertText(text, format);
        written += text.size();
        untilBreak -= text.size();
        if (untilBreak <= 0 && written < options.characters) {
            block.setAlignment(qtAlignment(Alignment(random.bounded(3))));
            cursor.insertBlock(block, format);
            // A break counts as two characters, as CR LF does in the document's text; no break is
            // inserted once the budget is spent, so no break follows the last run.
            written += 2;
            // The next paragraph gets between half and one and a half times
            // charactersPerParagraph; with 60, from 30 to 89 characters.
            untilBreak = options.charactersPerParagraph / 2 + random.bounded(options.charactersPerParagraph);
        }
    }
    cursor.endEditBlock();
}

} // namespace tolva::testing
