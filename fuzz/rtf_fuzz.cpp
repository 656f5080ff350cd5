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
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts need a GUI application
    return 0;
}

namespace {

// Says what differed before stopping, so a run's log alone shows the fault.
[[noreturn]] void fail(const QByteArray &what)
{
    std::fprintf(stderr, "rtf_fuzz: %s\n", what.constData());
    std::abort();
}

QByteArray describe(const std::optional<tolva::Picture> &picture)
{
    if (!picture)
        return "no picture";
    return QStringLiteral("kind %1, %2 bytes, %3x%4 pixels, shown %5x%6, alt \"%7\"")
        .arg(int(picture->kind))
        .arg(picture->bytes.size())
        .arg(picture->pixels.width())
        .arg(picture->pixels.height())
        .arg(picture->shown.width())
        .arg(picture->shown.height())
        .arg(picture->alt)
        .toUtf8();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QTextDocument document;
    if (!tolva::rtf::read(QByteArrayView(data, qsizetype(size)), &document))
        return 0;
    QTextDocument again;
    if (!tolva::rtf::read(tolva::rtf::write(document), &again))
        fail("our own file was not read");
    if (again.blockCount() != document.blockCount())
        fail("the paragraph count changed");
    for (QTextBlock a = document.begin(), b = again.begin(); a.isValid(); a = a.next(), b = b.next()) {
        if (a.text() != b.text())
            fail(QByteArray("a paragraph's text changed: \"" + a.text().toUtf8() + "\" became \""
                            + b.text().toUtf8() + '"'));
        if (tolva::alignmentOf(a.blockFormat()) != tolva::alignmentOf(b.blockFormat()))
            fail("a paragraph's alignment changed");
        const QString text = a.text();
        for (qsizetype i = text.indexOf(QChar::ObjectReplacementCharacter); i >= 0;
             i = text.indexOf(QChar::ObjectReplacementCharacter, i + 1)) {
            QTextCursor first(&document);
            QTextCursor second(&again);
            first.setPosition(a.position() + int(i) + 1);
            second.setPosition(b.position() + int(i) + 1);
            const auto before = tolva::pictureOf(first.charFormat());
            const auto after = tolva::pictureOf(second.charFormat());
            if (before != after)
                fail("a picture changed: " + describe(before) + " became " + describe(after));
        }
    }
    tolva::html::PageSettings settings;
    settings.picturesFolder = QStringLiteral("page_files");
    for (const auto type : {tolva::html::PageType::ShiftJis, tolva::html::PageType::Utf8}) {
        if (tolva::html::pageText(type, document, settings).isEmpty())
            fail("a page was empty");
    }
    return 0;
}
