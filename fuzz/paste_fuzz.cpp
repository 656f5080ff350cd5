// libFuzzer target for pasted HTML: the rewrite before Qt's importer, the images taken from data:
// URLs and local files, and the paste into a document. Besides surviving any input, every object
// character that arrives must be a picture within the limits and within the width given, and the
// paste must be one undo step.

#include "paste/ModelPaste.h"
#include "model/Picture.h"

#include <QGuiApplication>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr int kWidth = 300;

void checkPictures(const QTextDocument &document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (tolva::isPicture(block.charFormat()))
            std::abort(); // a paragraph mark never is one
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const std::optional<tolva::Picture> picture = tolva::pictureOf(fragment.charFormat());
            const bool objects = fragment.text().contains(QChar::ObjectReplacementCharacter);
            if (objects != picture.has_value())
                std::abort();
            if (picture && (!tolva::sizeWithinLimits(picture->pixels) || picture->shown.width() > kWidth
                            || picture->shown.height() < 1 || picture->bytes.size() > tolva::kMaxPictureBytes))
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QMimeData source;
    source.setHtml(QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size)));
    QTextDocument document;
    QTextCursor cursor(&document);
    cursor.insertText(QStringLiteral("ab"));
    cursor.setPosition(1);
    document.clearUndoRedoStacks();
    tolva::insertModelContent(cursor, &source, kWidth);
    checkPictures(document);
    document.undo(); // nothing when nothing came
    if (document.toPlainText() != QStringLiteral("ab") || document.isUndoAvailable())
        std::abort();
    return 0;
}
