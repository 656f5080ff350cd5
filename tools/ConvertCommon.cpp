#include "ConvertCommon.h"

#include "document/DocumentFile.h"

#include <cstdio>

namespace tolva::convert {

void print(FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stream);
}

void warn(const QString &text)
{
    print(stderr, QStringLiteral("tolva-convert: ") + text + u'\n');
}

// The one place where the tool puts a failed file into words.
QString describe(const FileFailure &failure)
{
    QString why;
    switch (failure.reason) {
    case FileFailure::Reason::CannotOpen: why = QStringLiteral("cannot open %1"); break;
    case FileFailure::Reason::CannotRead: why = QStringLiteral("cannot read %1"); break;
    case FileFailure::Reason::TooLarge: why = QStringLiteral("%1 is too large"); break;
    case FileFailure::Reason::NotRtf: why = QStringLiteral("%1 is not RTF"); break;
    case FileFailure::Reason::CannotWrite: why = QStringLiteral("cannot write %1"); break;
    }
    why = why.arg(failure.path);
    if (!failure.systemText.isEmpty())
        why += QStringLiteral(" (") + failure.systemText + u')';
    return why;
}

// As the editor's Open, over a fresh editor's page: a half that cannot be read is skipped with a
// warning. Nothing when neither half can be read.
std::unique_ptr<document::Document> openSource(const QString &chosen)
{
    const QString path = document::documentPathFor(chosen);
    document::Opened opened = document::open(path);
    if (opened.nothingRead()) {
        warn(describe(*opened.headerFailure) + QStringLiteral(", and ") + describe(*opened.richTextFailure));
        return nullptr;
    }
    if (opened.refused()) {
        warn(describe(*opened.unreadable) + QStringLiteral(" (nothing was written)"));
        return nullptr;
    }
    if (opened.headerFailure.failed())
        warn(QStringLiteral("warning: ") + describe(*opened.headerFailure)
             + QStringLiteral(": the page title is empty and the page black"));
    if (opened.richTextFailure.failed())
        warn(QStringLiteral("warning: ") + describe(*opened.richTextFailure) + QStringLiteral(": the page has no text"));
    auto source = std::make_unique<document::Document>();
    source->takeOpened(path, std::move(opened));
    return source;
}

} // namespace tolva::convert
