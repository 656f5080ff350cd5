// tolva-convert: the editor's open, save and HTML export from the command line, for batch work.
// It runs the very code the editor runs (document pair, RTF, exporter, code page 932 text) and
// needs no display.

#include "document/DocumentFile.h"
#include "document/DocumentPair.h"
#include "model/CharModel.h"
#include "rtf/Rtf.h"
#include "export/HtmlPage.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>
#include <memory>

using namespace tolva;

namespace {

enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

const char kHelp[] =
    "Usage: tolva-convert SOURCE TARGET\n"
    "\n"
    "Opens the Tolva document SOURCE as the editor's Open does and writes it to TARGET.\n"
    "\n"
    "SOURCE names the document's header file; when it does not end in \".tvd\" or \".TVD\"\n"
    "(letter case counts), \".tvd\" is appended. The formatted text is read from the rich\n"
    "text file beside it, the same name with \".tolva\" in place of the last four characters:\n"
    "\"page\" means page.tvd and page.tolva. When one of the two files is missing, a warning\n"
    "is printed and the editor's rule applies (no header: empty title and a black page;\n"
    "no rich text file: no text).\n"
    "\n"
    "TARGET ending in .htm, .HTM, .html or .HTML is exported as an HTML page, as the\n"
    "editor's HTML export writes it. TARGET ending in .tvd or .TVD is saved as a document\n"
    "pair (TARGET and its .tolva file). Any other TARGET gets \".htm\" appended and is\n"
    "exported. Existing files are replaced; a file is only replaced once its new content\n"
    "has been written in full.\n"
    "\n"
    "Text is read and written as the editor does it: base font \"\xef\xbc\xad\xef\xbc\xb3 "
    "\xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf\" at 9 points, pages in\n"
    "code page 932 (Shift_JIS) with &#N; references for characters it cannot hold.\n"
    "\n"
    "Exit status: 0 done, 1 nothing could be read from SOURCE or TARGET could not be\n"
    "written, 2 wrong usage.\n";

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void warn(const QString &text)
{
    print(stderr, QStringLiteral("tolva-convert: ") + text + u'\n');
}

int usage()
{
    warn(QStringLiteral("expected SOURCE and TARGET; see tolva-convert --help"));
    return kUsage;
}

bool endsWithDocumentExtension(const QString &path)
{
    return path.endsWith(u".tvd", Qt::CaseSensitive) || path.endsWith(u".TVD", Qt::CaseSensitive);
}

QFont baseFont()
{
    QFont font(defaultFaceName());
    font.setPointSizeF(9);
    return font;
}

struct Source {
    std::unique_ptr<QTextDocument> text;
    QString title;
    int backColor = kWhite; // a fresh editor's page, kept when the colour line is too large
};

std::unique_ptr<QTextDocument> emptyDocument()
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDefaultFont(baseFont());
    return document;
}

// As the editor's Open: the header gives title and colour, the rich text file the text; a half
// that cannot be read is skipped. Fails only when neither half can be read.
bool openSource(const QString &chosen, Source &source)
{
    const QString documentPath = document::documentPathFor(chosen);
    const document::OpenedHeader header = document::openHeader(documentPath);
    source.title = header.title;
    if (header.backColor)
        source.backColor = *header.backColor;

    const QString richTextPath = document::richTextPathOf(documentPath);
    source.text = emptyDocument();
    QString richTextError;
    const bool richTextRead = rtf::loadFile(richTextPath, source.text.get(), &richTextError);
    if (!richTextRead)
        source.text = emptyDocument(); // a failed read may have left part of the file behind
    source.text->setDefaultFont(baseFont());

    if (!header.read && !richTextRead) {
        warn(QStringLiteral("cannot read %1 (%2) nor %3").arg(documentPath, header.error, richTextError));
        return false;
    }
    if (!header.read)
        warn(QStringLiteral("warning: cannot read %1 (%2): the page title is empty and the page black")
                 .arg(documentPath, header.error));
    if (!richTextRead)
        warn(QStringLiteral("warning: %1: the page has no text").arg(richTextError));
    return true;
}

bool writeTarget(const QString &target, const Source &source)
{
    if (endsWithDocumentExtension(target)) {
        document::FileFailure failure;
        if (document::savePair(target, document::headerBytes(source.backColor, source.title),
                               rtf::write(*source.text), &failure))
            return true;
        warn(QStringLiteral("cannot write %1: %2 (no file of the pair was changed)").arg(failure.path, failure.reason));
        return false;
    }
    const QString path = html::htmlTargetPath(target);
    html::PageSettings settings;
    settings.baseFont = baseFont();
    settings.backColor = source.backColor;
    settings.title = source.title;
    QString error;
    if (html::saveHtmlPage(path, *source.text, settings, &error))
        return true;
    warn(QStringLiteral("cannot write %1: %2 (the file was not changed)").arg(path, error));
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    // A core application: reading, exporting and saving lay nothing out, so no display (and no
    // platform plugin) is needed.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 1 && (args.first() == u"--help" || args.first() == u"-h")) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    if (args.size() != 2 || args.first().isEmpty() || args.last().isEmpty())
        return usage();
    for (const QString &arg : args) {
        if (arg.startsWith(u'-') && arg != u"-")
            return usage();
    }
    Source source;
    if (!openSource(args.at(0), source))
        return kFailed;
    return writeTarget(args.at(1), source) ? kOk : kFailed;
}
