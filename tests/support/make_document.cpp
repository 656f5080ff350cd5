// Writes a generated document as a file pair, for the command-line comparisons and the browser tests:
//   make_document [--no-markup] STEM CHARACTERS [SHAPE]  ->  STEM.tvd and STEM.tolva
// --no-markup leaves '<', '>' and '&' out of the text, which the Shift_JIS page writes unescaped.
// SHAPE: one-paragraph or empty-paragraphs (see LargeInputs.h); without it the generated document.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "rtf/Rtf.h"

#include "LargeInputs.h"
#include "RandomDocument.h"

#include <QCoreApplication>
#include <QTextDocument>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    const bool markup = args.value(1) != u"--no-markup";
    if (!markup)
        args.removeAt(1);
    bool ok = false;
    const int characters = args.value(2).toInt(&ok);
    if (args.size() < 3 || args.size() > 4 || !ok || characters < 0) {
        std::fputs("usage: make_document [--no-markup] STEM CHARACTERS [one-paragraph|empty-paragraphs]\n", stderr);
        return 2;
    }
    const QString path = args.at(1) + QStringLiteral(".tvd");
    const QByteArray header = tolva::document::headerBytes(tolva::kWhite, QStringLiteral("Benchmark"));
    if (args.size() == 4) {
        const QByteArray rtf = tolva::bench::largeInput(args.at(3).toStdString(), characters);
        return tolva::document::savePair(path, header, rtf).succeeded() ? 0 : 1;
    }
    QTextDocument document;
    QFont base(tolva::defaultFaceName());
    base.setPointSizeF(9);
    document.setDefaultFont(base);
    tolva::testing::RandomDocumentOptions options;
    options.characters = characters;
    options.seed = 2000;
    options.markupCharacters = markup;
    tolva::testing::fillRandomDocument(document, options);
    if (const tolva::FileResult failure = tolva::document::savePair(path, header, tolva::rtf::write(document));
        failure.failed()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(failure->path));
        return 1;
    }
    return 0;
}
