// tolva-convert: the editor's open, save and HTML export from the command line, for batch work.
// It runs the very code the editor runs (document pair, RTF, exporter, code page 932 text) and
// needs no display.

#include "document/Document.h"
#include "document/DocumentFile.h"
#include "export/PageType.h"

#include "ConvertCommon.h"
#include "PublishCommand.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTextDocument>
#include <cstdio>
#include <memory>

using namespace tolva;
using namespace tolva::convert;

namespace {

// ExitCode values are the process exit statuses; main returns 1 when SOURCE could not be read or
// TARGET could not be written, and 2 for wrong usage.
enum ExitCode { kOk = 0, kFailed = 1, kUsage = 2 };

// Written out as bytes by fputs, so its escaped sequences reach standard output unchanged.
const char kHelp[] =
    "Usage: tolva-convert [--utf-8] SOURCE TARGET\n"
    "       tolva-convert --publish SOURCE\n"
    "       tolva-convert --set-password < PASSWORD-LINE\n"
    "\n"
    "Opens the Tolva document SOURCE as the editor's Open does and writes it to TARGET.\n"
    "\n"
    "SOURCE names the document's header file; when it does not end in \".tvd\" or \".TVD\"\n"
    "(letter case counts), \".tvd\" is appended. The formatted text is read from the rich\n"
    "text file beside it, the same name with \".tolva\" in place of the last four characters:\n"
    "\"page\" means page.tvd and page.tolva. When one of the two files is missing, a warning\n"
    "is printed and the editor's rule applies (no header: empty title and a black page;\n"
    "no rich text file: no text). When one of them is there but cannot be read (no\n"
    "permission, an I/O error, too large, not RTF), nothing is written and the exit\n"
    "status is 1, as the editor refuses such an open.\n"
    "\n"
    "TARGET ending in .htm, .HTM, .html or .HTML is exported as an HTML page, as the\n"
    "editor's HTML export writes it. TARGET ending in .tvd or .TVD is saved as a document\n"
    "pair (TARGET and its .tolva file). Any other TARGET gets \".htm\" appended and is\n"
    "exported. Existing files are replaced; a file is only replaced once its new content\n"
    "has been written in full.\n"
    "\n"
    "A page's pictures are written beside it, in the folder named after it (\"page_files\"\n"
    "for page.htm): image1.png, image2.jpg, ... in document order. That folder is replaced\n"
    "as a whole, together with the page; a folder of that name holding other files is left\n"
    "alone, and a page with pictures is then not written.\n"
    "\n"
    "--utf-8 exports the UTF-8 page (HTML5) instead of the code page 932 page; a TARGET\n"
    "without an HTML ending then gets \".html\" appended. Use --utf-8 for pages put on\n"
    "today's hosts: static and most shared hosts send \"charset=utf-8\" in their headers,\n"
    "which wins over the page's own META, and a Shift_JIS page then shows no readable\n"
    "Japanese. The code page 932 page (the default here, as scripts rely on it) is for\n"
    "older servers that send no charset or declare Shift_JIS.\n"
    "\n"
    "Text is read and written as the editor does it: base font \"\xef\xbc\xad\xef\xbc\xb3 "
    "\xef\xbc\xb0\xe3\x82\xb4\xe3\x82\xb7\xe3\x83\x83\xe3\x82\xaf\" at 9 points, pages in\n"
    "code page 932 (Shift_JIS) with &#N; references for characters it cannot hold.\n"
    "\n"
    "--publish exports SOURCE as the editor's publish does and puts the page and its\n"
    "pictures on the site of the settings' section PUBLISH (PROTOCOL sftp, ftps, ftp or\n"
    "folder; HOST, PORT, USER, FOLDER, NAME, ADDRESS, TYPE utf-8 or shift_jis, KEY), then\n"
    "fetches the page from ADDRESS to check it. Progress goes to standard error; nothing\n"
    "is asked: the password comes from the desktop's secret store (SFTP may log in with\n"
    "an SSH key or the agent instead), and a server whose host key is not in\n"
    "~/.ssh/known_hosts is refused with its fingerprint. Exit status 0: published and\n"
    "checked; 1: not published (the old page stands), with the reason; 3: published, but\n"
    "the check found a problem (garbled by the host's charset, not found at the address).\n"
    "Ctrl+C or TERM cancels the publish; the old page stands.\n"
    "--set-password reads the site's password from standard input into the secret store.\n"
    "\n"
    "Exit status: 0 done, 1 SOURCE could not be read or TARGET could not be written\n"
    "(nothing was changed), 2 wrong usage.\n";

// Every malformed command line ends here with exit status 2.
int usage()
{
    warn(QStringLiteral("expected SOURCE and TARGET; see tolva-convert --help"));
    return kUsage;
}

// A TARGET with the document extension is saved as a pair. Any other TARGET is exported as a page,
// its path passed through pageTargetPath for the page type. Failures are warned about here, and
// the result says only whether the write succeeded.
bool writeTarget(const QString &target, const document::Document &source, html::PageType type)
{
    if (document::hasDocumentExtension(target)) {
        const FileResult failure = document::save(target, source);
        if (failure.failed())
            warn(describe(*failure) + QStringLiteral(" (no file of the pair was changed)"));
        return failure.succeeded();
    }
    const QString path = html::pageTargetPath(type, target);
    const FileResult failure = html::savePage(type, path, source.text(), html::pageSettings(source));
    if (failure.failed())
        warn(describe(*failure) + QStringLiteral(" (the file was not changed)"));
    return failure.succeeded();
}

} // namespace

int main(int argc, char **argv)
{
    // A core application: reading, exporting and saving lay nothing out, so no display (and no
    // platform plugin) is needed.
    QCoreApplication app(argc, argv);
    // mid(1) drops the program name, so args holds only what the user typed.
    QStringList args = app.arguments().mid(1);
    // Help is given only when it is the sole argument: "a --help" falls through to the checks
    // below and ends in usage.
    if (args.size() == 1 && (args.first() == u"--help" || args.first() == u"-h")) {
        std::fputs(kHelp, stdout);
        return kOk;
    }
    // --publish takes exactly one non-empty SOURCE and no TARGET; "--publish" alone or with two
    // names is a usage error.
    if (!args.isEmpty() && args.first() == u"--publish")
        return args.size() == 2 && !args.last().isEmpty() ? publishDocument(args.last()) : usage();
    if (!args.isEmpty() && args.first() == u"--set-password")
        return args.size() == 1 ? storeSitePassword() : usage();
    // --utf-8 counts only as the first argument; anywhere else it is caught by the dash check
    // below.
    const html::PageType type
        = !args.isEmpty() && args.first() == u"--utf-8" ? html::PageType::Utf8 : html::PageType::ShiftJis;
    if (type == html::PageType::Utf8)
        args.removeFirst();
    // After --utf-8 is removed, exactly SOURCE and TARGET must remain, both non-empty.
    if (args.size() != 2 || args.first().isEmpty() || args.last().isEmpty())
        return usage();
    // Refused before the source is opened, so nothing is read when --utf-8 is paired with a .tvd
    // target.
    if (type == html::PageType::Utf8 && document::hasDocumentExtension(args.last())) {
        warn(QStringLiteral("--utf-8 is for HTML pages; a document pair has no page type"));
        return kUsage;
    }
    // Any other argument that starts with a dash is taken as an unknown option, such as "a
    // --utf-8" or "-x b". A lone "-" passes through as a name.
    for (const QString &arg : args) {
        if (arg.startsWith(u'-') && arg != u"-")
            return usage();
    }
    // openSource has already warned when it returns nothing, so no message is added here.
    const std::unique_ptr<document::Document> source = openSource(args.at(0));
    if (!source)
        return kFailed;
    // Each failure in writeTarget has been reported, so main only maps the result to 0 or 1.
    return writeTarget(args.at(1), *source, type) ? kOk : kFailed;
}
