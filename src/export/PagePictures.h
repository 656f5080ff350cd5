#pragma once

// The pictures of a page as the page refers to them: the Nth picture of the document, counted in
// document order, is the file imageN.png or imageN.jpg in the folder named after the page
// ("page_files" beside "page.htm", or its second name "page_files2": PictureFolder.h). A metafile, which no browser draws, becomes the PNG of what
// the editor shows for it.

#include "model/Picture.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <vector>

class QTextDocument;

namespace tolva::html {

// The folder beside the page: the page's file name without ".htm" or ".html", then "_files" (the
// first of its two names).
QString picturesFolderOf(const QString &pagePath);
// "image3.png", "image4.jpg": a metafile's file is a PNG.
QString pictureFileName(int number, PictureKind kind);
// The bytes of that file.
QByteArray pictureFileBytes(const Picture &picture);

enum class TagCase { Upper, Lower };

// Numbers the pictures as a page writer meets them and gives each one's element: IMG with SRC,
// WIDTH, HEIGHT (the shown size) and ALT for the Shift_JIS page, the same as lower-case img with
// quoted values for the UTF-8 page. The description is escaped.
class PictureTags {
public:
    // folderHref: the folder as the page refers to it; empty for files beside the page.
    PictureTags(const QString &folderHref, TagCase tagCase);
    void appendNext(QString &out, const Picture &picture);
    // Text in the picture's format: each U+FFFC is the picture's element, other text goes through
    // plain(out, part).
    template <typename Plain>
    void appendRun(QString &out, QStringView text, const Picture &picture, Plain plain);

private:
    QString m_prefix;
    TagCase m_case;
    int m_count = 0;
};

template <typename Plain>
void PictureTags::appendRun(QString &out, QStringView text, const Picture &picture, Plain plain)
{
    for (qsizetype i = 0; i < text.size();) {
        if (text.at(i) == QChar::ObjectReplacementCharacter) {
            appendNext(out, picture);
            ++i;
            continue;
        }
        const qsizetype next = text.indexOf(QChar::ObjectReplacementCharacter, i);
        const qsizetype end = next < 0 ? text.size() : next;
        plain(out, text.sliced(i, end - i));
        i = end;
    }
}

// The folder's name as a page's href: picturesFolderOf's last part, percent-encoded.
QString picturesFolderHref(const QString &pagePath);

} // namespace tolva::html
