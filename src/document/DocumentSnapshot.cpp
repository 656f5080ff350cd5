/*
 * Takes a document apart into plain data and builds it up again. snapshotOf copies the raw
 * characters, the format table, each paragraph's attributes and end-of-paragraph mark, and one run
 * per text fragment. textOf reads those runs back in order into a new QTextDocument. picturesOf
 * and save work only from the snapshot, so snapshotOf must have finished before they are called.
 */
#include "document/DocumentSnapshot.h"

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace tolva::document {

DocumentSnapshot snapshotOf(const Document &document)
{
    // No text is copied run by run and no format is read: what costs time is left to textOf.
    const QTextDocument &text = document.text();
    DocumentSnapshot snapshot;
    snapshot.characters = text.toRawText();
    snapshot.formats = text.allFormats();
    snapshot.paragraphs.reserve(size_t(text.blockCount()));
    // Only a guess at capacity: one run per eight characters plus one per block.
    snapshot.runs.reserve(size_t(text.characterCount() / 8 + text.blockCount()));
    // Attributes are read again only when the block format index changes. For example, three
    // blocks in a row with index 5 are read once. A block with another index in between makes the
    // next index-5 block be read again.
    int paragraphFormat = -1; // the block format `paragraph` was read from: most paragraphs share one
    ParagraphAttributes paragraph;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormatIndex() != paragraphFormat) {
            paragraphFormat = block.blockFormatIndex();
            paragraph = paragraphAttributesOf(block);
        }
        // Runs lie end to end: their positions are counted, not looked up one by one.
        int position = block.position();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int length = fragment.length();
            snapshot.runs.push_back({position, length, fragment.charFormatIndex()});
            position += length;
        }
        // runsEnd is the run count after this block. A block with two runs after one ending at 3
        // gives 5. An empty block gives the same value as the block before it, so it owns no runs.
        snapshot.paragraphs.push_back({paragraph, block.charFormatIndex(), qsizetype(snapshot.runs.size())});
    }
    snapshot.font = text.defaultFont();
    snapshot.title = document.PageTitle();
    snapshot.extras = document.Extras();
    snapshot.backColor = document.BackColor();
    return snapshot;
}

std::unique_ptr<QTextDocument> textOf(const DocumentSnapshot &snapshot)
{
    auto text = std::make_unique<QTextDocument>();
    // The rebuilt text is only written out, so it keeps no history.
    text->setUndoRedoEnabled(false);
    text->setDefaultFont(snapshot.font);
    // QList::value gives a default QTextFormat for an index out of range, so such a run or mark
    // gets an empty char format.
    const auto format = [&](int index) { return snapshot.formats.value(index); };
    QTextCursor cursor(text.get());
    qsizetype run = 0;
    for (size_t i = 0; i < snapshot.paragraphs.size(); ++i) {
        const DocumentSnapshot::Paragraph &paragraph = snapshot.paragraphs[i];
        // A new document already has one block, so the first paragraph only sets that block's char
        // format. Every later one comes from insertBlock, with both formats.
        if (i == 0) {
            cursor.setBlockCharFormat(format(paragraph.charFormat).toCharFormat());
        } else {
            cursor.insertBlock(blockFormatOf(paragraph.attributes), format(paragraph.charFormat).toCharFormat());
        }
        // The first block never went through insertBlock, so its attributes are set here. List
        // items have theirs set through the cursor as well.
        if (i == 0 || paragraph.attributes.inList())
            setParagraphAttributes(cursor, paragraph.attributes);
        // run goes on from where the last paragraph stopped, so each run is inserted once, in
        // order.
        for (; run < paragraph.runsEnd; ++run) {
            const DocumentSnapshot::Run &r = snapshot.runs[size_t(run)];
            cursor.insertText(snapshot.characters.mid(r.position, r.length), format(r.format).toCharFormat());
        }
    }
    return text;
}

std::vector<Picture> picturesOf(const DocumentSnapshot &snapshot)
{
    std::vector<Picture> pictures;
    // Indexed by format, so each format is checked once. Runs with an index outside the table are
    // skipped.
    std::vector<bool> seen(size_t(snapshot.formats.size()), false);
    for (const DocumentSnapshot::Run &run : snapshot.runs) {
        if (run.format < 0 || run.format >= snapshot.formats.size() || seen[size_t(run.format)])
            continue;
        seen[size_t(run.format)] = true;
        if (std::optional<Picture> picture = pictureOf(snapshot.formats.at(run.format)))
            pictures.push_back(std::move(*picture));
    }
    return pictures;
}

FileResult save(const QString &documentPath, const DocumentSnapshot &snapshot, const rtf::PictureReference &reference)
{
    // The rebuilt text lives until savePair returns, because savePair writes RTF from it as it
    // goes.
    const std::unique_ptr<QTextDocument> text = textOf(snapshot);
    return savePair(documentPath, headerBytes(snapshot.backColor, snapshot.title, snapshot.extras), *text, reference);
}

} // namespace tolva::document
