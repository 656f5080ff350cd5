// libFuzzer target for the RTF reader. Besides surviving any input, whatever the reader makes of
// it must survive our own writer and reader unchanged: same text, same paragraphs, same alignment,
// the same pictures; and both pages must be written from it.

#include "export/PageType.h"
#include "model/CharModel.h"
#include "model/Picture.h"
#include "rtf/Rtf.h"

#include <QGuiApplication>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need a GUI application
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    if (!tolva::rtf::read(QByteArrayView(data, qsizetype(size)), &document))
        return 0;
    QTextDocument again;
    if (!tolva::rtf::read(tolva::rtf::write(document), &again))
        std::abort();
    if (again.blockCount() != document.blockCount())
        std::abort();
    for (QTextBlock a = document.begin(), b = again.begin(); a.isValid(); a = a.next(), b = b.next()) {
        if (a.text() != b.text())
            std::abort();
        if (tolva::alignmentOf(a.blockFormat()) != tolva::alignmentOf(b.blockFormat()))
            std::abort();
        const QString text = a.text();
        for (qsizetype i = text.indexOf(QChar::ObjectReplacementCharacter); i >= 0;
             i = text.indexOf(QChar::ObjectReplacementCharacter, i + 1)) {
            QTextCursor first(&document);
            QTextCursor second(&again);
            first.setPosition(a.position() + int(i) + 1);
            second.setPosition(b.position() + int(i) + 1);
            if (tolva::pictureOf(first.charFormat()) != tolva::pictureOf(second.charFormat()))
                std::abort();
        }
    }
    tolva::html::PageSettings settings;
    settings.picturesFolder = QStringLiteral("page_files");
    for (const auto type : {tolva::html::PageType::ShiftJis, tolva::html::PageType::Utf8}) {
        if (tolva::html::pageText(type, document, settings).isEmpty())
            std::abort();
    }
    return 0;
}
