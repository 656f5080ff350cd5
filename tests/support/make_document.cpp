// Writes a generated document as a file pair, for the command-line comparison and the browser tests:
//   make_document [--no-markup] STEM CHARACTERS  ->  STEM.tvd and STEM.tolva
// --no-markup leaves '<', '>' and '&' out of the text, which the Shift_JIS page writes unescaped.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "rtf/Rtf.h"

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
    if (args.size() != 3 || !ok || characters < 0) {
        std::fputs("usage: make_document [--no-markup] STEM CHARACTERS\n", stderr);
        return 2;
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
    const QString path = args.at(1) + QStringLiteral(".tvd");
    if (const tolva::FileResult failure = tolva::document::savePair(
            path, tolva::document::headerBytes(tolva::kWhite, QStringLiteral("Benchmark")), tolva::rtf::write(document));
        failure.failed()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(failure->path));
        return 1;
    }
    return 0;
}
