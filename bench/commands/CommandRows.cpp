/*
 * Builds the benchmark's table of command rows, each pairing the editor's own command ("ours")
 * with the nearest plain Qt operation ("qt"). Every side is a Side: an optional untimed prepare,
 * then the timed run. Small helpers build these sides: a strip button press, a merge into the
 * current character format, a block alignment, a key click, a plain text insertion, and the font
 * dialog's OK. The table is made on the first call to commandRows and kept for the rest of the
 * program. Callers can therefore hold pointers to its rows.
 */
#include "CommandRows.h"

#include "app/StripTable.h"
#include "editor/ColorPreview.h"
#include "editor/RichTextBox.h"
#include "editor/frmFont.h"
#include "model/CharModel.h"

#include <QComboBox>
#include <QTest>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

namespace tolva::bench {

namespace {

// Rows given both are timed once with the whole text selected and once at the caret. The type and
// enter rows use caretOnly, so they are timed only at an empty selection.
const std::vector<Selection> both = {Selection::Whole, Selection::Caret};
const std::vector<Selection> caretOnly = {Selection::Caret};

// What the font dialog's fields hold when OK is pressed: face, colour (red) and HTML size 5,
// which the dialog applies as 5 + 7 points.
const QString kDialogFace = QStringLiteral("Arial");
constexpr int kDialogColor = 0x0000FF;
constexpr int kDialogHtmlSize = 5;
constexpr double kDialogPoints = 12;

// The press on a strip's button: what the strip's mouse-down handler runs.
Side strip(Strip where, int buttonIndex)
{
    // No prepare, so the whole press is timed. The character count passed to run is not used here.
    return {{}, [where, buttonIndex](CommandWindow &w, int) { w.window().stripMouseDown(where, buttonIndex); }};
}

// QTextCursor::mergeCharFormat on the surface's own cursor, which is what mergeCurrentCharFormat
// does: with an empty selection it sets the format of what is typed next.
Side mergeChar(std::function<void(QTextCharFormat &)> set)
{
    // The format is built fresh on each run, so it holds only what set writes, and merging leaves
    // the selection's other properties as they were.
    return {{}, [set](CommandWindow &w, int) {
                QTextCharFormat format;
                set(format);
                w.surface().mergeCurrentCharFormat(format);
            }};
}

Side setBlock(int alignment)
{
    return {{}, [alignment](CommandWindow &w, int) {
                QTextBlockFormat format;
                format.setAlignment(qtAlignment(Alignment(alignment)));
                // The cursor is a copy of the surface's cursor. setBlockFormat sets the format of
                // every block the selection touches, or of the caret's block when the selection is
                // empty.
                QTextCursor cursor = w.surface().textCursor();
                cursor.setBlockFormat(format);
            }};
}

Side key(Qt::Key pressed)
{
    // QTest::keyClick sends a press and a release to the surface, so the editor's own key handling
    // runs.
    return {{}, [pressed](CommandWindow &w, int) { QTest::keyClick(&w.surface(), pressed); }};
}

Side insertPlain(const QString &text)
{
    return {{}, [text](CommandWindow &w, int) { w.surface().insertPlainText(text); }};
}

// The user has opened the dialog and set its fields; the timed part is the press on OK.
Side fontDialogOk()
{
    // The dialog is opened and its fields are filled outside the timing. findData picks the size
    // item whose data is kDialogHtmlSize.
    return {[](CommandWindow &w, int) {
                frmFont *dialog = frmFont::showFor(&w.surface());
                dialog->cmbFont->setEditText(kDialogFace);
                dialog->txtColor->setColor(kDialogColor);
                dialog->cmbFontSize->setCurrentIndex(dialog->cmbFontSize->findData(kDialogHtmlSize));
            },
            [](CommandWindow &, int) {
                // When no dialog is open, the timed run does nothing.
                if (frmFont *dialog = frmFont::openInstance())
                    dialog->cmdOK_Click();
            }};
}

Side sizeLabelFromQt()
{
    return {{}, [](CommandWindow &w, int) {
                // Shows the current point size less 7; for example, 12 points shows "5".
                const double points = w.surface().currentCharFormat().fontPointSize();
                w.window().lblFontSize->setText(QString::number(points - 7));
            }};
}

// Both loads start from an empty window, as after New.
void emptyWindow(CommandWindow &w, int)
{
    // Clearing the undo stacks after clear means the load starts with no undo history.
    w.surface().clear();
    w.surface().document()->clearUndoRedoStacks();
}

std::vector<Row> makeRows()
{
    const auto bold = [](QTextCharFormat &f) { f.setFontWeight(QFont::Bold); };
    const auto italic = [](QTextCharFormat &f) { f.setFontItalic(true); };
    const auto underline = [](QTextCharFormat &f) { f.setFontUnderline(true); };
    const auto strike = [](QTextCharFormat &f) { f.setFontStrikeOut(true); };
    const auto points = [](double size) { return [size](QTextCharFormat &f) { f.setFontPointSize(size); }; };
    // Sets the same face, colour and points that the dialog's fields hold, so the Qt side reaches
    // the same character format.
    const auto dialogFormat = [](QTextCharFormat &f) {
        f.setForeground(colorFromValue(kDialogColor));
        f.setFontFamilies(QStringList{kDialogFace});
        f.setFontPointSize(kDialogPoints);
    };
    // The load row has no selections, so replacesDocument is true. Ours loads the RTF file and qt
    // sets the HTML of the same generated document.
    return {
        {"load", {},
         {emptyWindow, [](CommandWindow &w, int characters) { w.surface().LoadFile(w.rtfPath(characters)); }},
         {emptyWindow, [](CommandWindow &w, int characters) { w.surface().setHtml(w.html(characters)); }}},
        {"bold", both, strip(Strip::Font, 0), mergeChar(bold)},
        {"italic", both, strip(Strip::Font, 1), mergeChar(italic)},
        {"underline", both, strip(Strip::Font, 2), mergeChar(underline)},
        {"strike", both, strip(Strip::Font, 3), mergeChar(strike)},
        {"bigger", both, strip(Strip::FontSize, 0), mergeChar(points(11))},
        {"smaller", both, strip(Strip::FontSize, 1), mergeChar(points(9))},
        {"left", both, strip(Strip::Div, 0), setBlock(AlignLeft)},
        {"centre", both, strip(Strip::Div, 1), setBlock(AlignCenter)},
        {"right", both, strip(Strip::Div, 2), setBlock(AlignRight)},
        {"font-ok", both, fontDialogOk(), mergeChar(dialogFormat)},
        {"size-label", both, {{}, [](CommandWindow &w, int) { w.window().RefreshSizeLabel(); }}, sizeLabelFromQt()},
        {"type", caretOnly, key(Qt::Key_X), insertPlain(QStringLiteral("x"))},
        {"enter", caretOnly, key(Qt::Key_Return), insertPlain(QStringLiteral("\n"))},
    };
}

} // namespace

const std::vector<Row> &commandRows()
{
    // Built once on the first call; the cases keep pointers into this vector.
    static const std::vector<Row> rows = makeRows();
    return rows;
}

} // namespace tolva::bench
