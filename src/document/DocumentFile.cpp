#include "document/DocumentFile.h"

#include "model/PageIcon.h"
#include "text/AnsiCodec.h"
#include "text/TextFile.h"

#include <QStringList>
#include <limits>

namespace tolva::document {

QString documentFilter()
{
    return QStringLiteral("Tolva2000Files (*.tvd;*.TVD)") + QChar(u'\0') + QStringLiteral("*.tvd;*.TVD");
}

bool hasDocumentExtension(const QString &path)
{
    return path.endsWith(u".tvd", Qt::CaseSensitive) || path.endsWith(u".TVD", Qt::CaseSensitive);
}

QString documentPathFor(const QString &chosenPath)
{
    if (hasDocumentExtension(chosenPath))
        return chosenPath;
    return chosenPath + QStringLiteral(".tvd");
}

QString stemOf(const QString &documentPath)
{
    return documentPath.chopped(std::min<qsizetype>(4, documentPath.size()));
}

QString richTextPathOf(const QString &documentPath)
{
    return stemOf(documentPath) + QStringLiteral(".tolva");
}

QString colorLine(int backColor)
{
    const QString digits = QString::number(backColor);
    return backColor < 0 ? digits + u' ' : u' ' + digits + u' ';
}

QByteArray headerBytes(int backColor, const QString &title, const PageExtras &extras)
{
    // An ampersand the reader would take for a reference is written as one, so the title reads back
    // exactly. A page without description and icon keeps the two lines that every version reads.
    QStringList lines{colorLine(backColor), text::protectReferences(title)};
    if (!extras.isEmpty())
        lines << text::protectReferences(oneLineDescription(extras.description)) << extras.icon;
    return text::linesToBytes(lines);
}

namespace {

// Four lines at most: a colour, a title and a description (the prompts hold at most 32,767
// characters each, which written with references for what code page 932 lacks stay far below
// this), and an icon of at most 64 x 64 pixels.
constexpr qint64 kMaxHeaderSize = 4 * 1024 * 1024;

enum class Reading { NotANumber, Negative, Fits, TooLarge };

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

// Blanks, an optional sign, ASCII digits, blanks; nothing else.
Reading readWholeNumber(QStringView line, int *value)
{
    qsizetype i = 0;
    qsizetype end = line.size();
    while (i < end && isBlank(line.at(i)))
        ++i;
    while (end > i && isBlank(line.at(end - 1)))
        --end;
    bool negative = false;
    if (i < end && (line.at(i) == u'+' || line.at(i) == u'-')) {
        negative = line.at(i) == u'-';
        ++i;
    }
    if (i == end)
        return Reading::NotANumber;
    qint64 magnitude = 0;
    bool tooLarge = false;
    for (; i < end; ++i) {
        const char16_t c = line.at(i).unicode();
        if (c < u'0' || c > u'9')
            return Reading::NotANumber;
        if (!tooLarge) {
            magnitude = magnitude * 10 + (c - u'0');
            tooLarge = magnitude > std::numeric_limits<qint32>::max();
        }
    }
    if (negative && magnitude != 0)
        return Reading::Negative;
    if (tooLarge)
        return Reading::TooLarge;
    *value = int(magnitude);
    return Reading::Fits;
}

} // namespace

std::optional<int> backColorFromLine(const QString &line)
{
    int value = 0;
    switch (readWholeNumber(line, &value)) {
    case Reading::NotANumber:
    case Reading::Negative:
        return 0;
    case Reading::TooLarge:
        return std::nullopt;
    case Reading::Fits:
        return value;
    }
    return 0;
}

OpenedHeader openHeader(const QString &documentPath)
{
    OpenedHeader opened;
    QStringList lines;
    opened.failure = text::readLines(documentPath, 4, kMaxHeaderSize, &lines);
    opened.title = lines.value(1);
    opened.extras.description = oneLineDescription(lines.value(2));
    if (isPageIconAddress(lines.value(3)))
        opened.extras.icon = lines.value(3);
    opened.backColor = backColorFromLine(lines.value(0));
    return opened;
}

} // namespace tolva::document
