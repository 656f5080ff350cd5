#include "document/CopyMarks.h"

#include "text/ReplacingFile.h"

#include <QFile>

namespace tolva::document {

namespace {

QByteArray markText(CopyLeft how)
{
    return how == CopyLeft::Replaced ? QByteArrayLiteral("replaced\n") : QByteArrayLiteral("closed\n");
}

} // namespace

QString markPathOf(const QString &copyPath)
{
    return copyPath + QStringLiteral(".unsaved");
}

bool markCopy(const QString &copyPath, CopyLeft how)
{
    if (how == CopyLeft::UncleanEnd)
        return true; // told by the lock alone
    return text::replaceFile(markPathOf(copyPath), markText(how)).succeeded();
}

CopyLeft markOf(const QString &copyPath)
{
    QFile mark(markPathOf(copyPath));
    if (!mark.open(QIODevice::ReadOnly))
        return CopyLeft::UncleanEnd;
    // A mark that says nothing readable still says the program ended normally.
    return mark.read(64) == markText(CopyLeft::Replaced) ? CopyLeft::Replaced : CopyLeft::Closed;
}

void removeMark(const QString &copyPath)
{
    QFile::remove(markPathOf(copyPath));
}

} // namespace tolva::document
