// Pictures that arrive by paste or drop: the clipboard's image, <img> of a data: URL or of a local
// file in HTML copied from a local page (a remote one is never fetched), picture files dropped
// from the file manager; pictures beyond the limits are refused, and wide ones take the width given.
#include "TestPictures.h"
#include "paste/ModelPaste.h"
#include "model/Picture.h"
#include "paste/PictureSources.h"

#include <QMimeData>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>
#include <functional>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

// Tests that pictures arriving by paste or drop land in the document as object replacement
// characters, which picturesOf reads back with their shown size, bytes, alt and kind, while
// insertModelContent returns the refusal for any picture it leaves out. The first test runs one
// row per clipboard shape: it fills a QMimeData, pastes between "x" and "y", and checks the text,
// the pictures, the refusal and that a single undo takes it all back. The second checks fittedSize
// and the width passed to insertModelContent, and the third checks insertModelDocument carrying
// pictures from a finished rich text document at a given width.
const QString kPicture = QString(QChar::ObjectReplacementCharacter);

// Builds a base64 data: URL for an img src; the type defaults to PNG, and the JPEG row passes
// "image/jpeg" so the paste keeps JPEG bytes and kind.
QString dataUrl(const QByteArray &bytes, const char *type = "image/png")
{
    return QStringLiteral("data:") + QString::fromLatin1(type) + QStringLiteral(";base64,")
           + QString::fromLatin1(bytes.toBase64());
}

TEST(PastePictures, ImagesFromEveryFlavourAndWhatIsLeftOut)
{
    QTemporaryDir folder;
    const QByteArray png = encodedImage(filled(QSize(30, 20), Qt::red), "PNG");
    const QByteArray jpeg = encodedImage(filled(QSize(16, 8), Qt::blue), "JPEG");
    // The rows below expect these bytes to be refused as TooLarge wherever they arrive: as HTML,
    // as a file, or beside a good file.
    const QByteArray tooWide = pngStating(kMaxPictureSide + 1, 4);
    const QString pngFile = writtenFile(folder.filePath(QStringLiteral("red picture.png")), png);
    const QString textFile = writtenFile(folder.filePath(QStringLiteral("notes.txt")), "notes");
    const QString tooWideFile = writtenFile(folder.filePath(QStringLiteral("wide.png")), tooWide);
    // The first half of a valid PNG, which every row using it expects to be refused as Damaged.
    const QByteArray halfPng = png.first(png.size() / 2);
    const QString halfFile = writtenFile(folder.filePath(QStringLiteral("half.png")), halfPng);
    // Fully encoded, so the space in "red picture.png" becomes %20 inside the src attribute.
    const QString fileUrl = QUrl::fromLocalFile(pngFile).toString(QUrl::FullyEncoded);

    using Make = std::function<void(QMimeData &)>;
    // Sets only the HTML flavour and names no source page, so local file references in it are left
    // out.
    const auto html = [](QString text) { return [text](QMimeData &data) { data.setHtml(text); }; };
    // Imitates a file manager drop: the URL list plus the same paths as newline-separated text.
    const auto uris = [](QStringList files) {
        return [files](QMimeData &data) {
            QList<QUrl> urls;
            for (const QString &file : files)
                urls.append(QUrl::fromLocalFile(file));
            data.setUrls(urls);
            data.setText(files.join(u'\n')); // what file managers put beside the list
        };
    };
    struct Row {
        const char *name;
        Make make;
        QString text;                    // the document after pasting into "x|y"
        std::vector<QSize> shown;        // the pictures' shown sizes, in order
        PictureRefusal refusal = PictureRefusal::None;
        // Left empty when the bytes are not checked; the kind check below also reads it, so only
        // the JPEG row expects PictureKind::Jpeg.
        QByteArray bytes = {};           // the first picture's bytes, when they must be kept as given
        QString alt = {};
    };
    const Row rows[] = {
        {"a screenshot: pixels only", [](QMimeData &d) { d.setImageData(filled(QSize(30, 20), Qt::red)); },
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}},
        {"an image offered as PNG keeps its bytes",
         [&](QMimeData &d) { d.setImageData(filled(QSize(30, 20), Qt::red)); d.setData(QStringLiteral("image/png"), png); },
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}, PictureRefusal::None, png},
        {"HTML <img> of a data: URL, with its alt and one asked side",
         html(QStringLiteral("<p>a<img src=\"%1\" alt=\"赤\" width=\"60\">b</p>").arg(dataUrl(png))),
         QStringLiteral("xa") + kPicture + QStringLiteral("by"), {QSize(60, 40)}, PictureRefusal::None, png,
         QStringLiteral("赤")},
        {"HTML <img> of a JPEG data: URL keeps the JPEG",
         html(QStringLiteral("<img src=\"%1\" width=32 height=10>").arg(dataUrl(jpeg, "image/jpeg"))),
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(32, 10)}, PictureRefusal::None, jpeg},
        {"HTML naming no page: its local file: URL and absolute path are left out",
         html(QStringLiteral("a<img src=\"%1\"><img src=\"%2\">c").arg(fileUrl, pngFile.toHtmlEscaped())),
         QStringLiteral("xacy"), {}},
        {"HTML of a local page: its local file: URL and absolute path are taken",
         [&](QMimeData &d) { d.setHtml(QStringLiteral("<img src=\"%1\">c<img src=\"%2\">").arg(fileUrl, pngFile.toHtmlEscaped()));
                             // The source URL names a local page in another folder; being local is
                             // enough for absolute file: URLs and paths to be read.
                             d.setData(QStringLiteral("chromium/x-source-url"),
                                       QUrl::fromLocalFile(QStringLiteral("/elsewhere/page.html")).toEncoded()); },
         QStringLiteral("x") + kPicture + QStringLiteral("c") + kPicture + QStringLiteral("y"),
         {QSize(30, 20), QSize(30, 20)}, PictureRefusal::None, png},
        {"HTML <img> of a remote address is left out",
         html(QStringLiteral("a<img src=\"https://example.com/a.png\">b")), QStringLiteral("xaby"), {}},
        {"HTML <img> of a relative address or a missing file is left out",
         html(QStringLiteral("a<img src=\"a.png\"><img src=\"/nowhere/b.png\">b")), QStringLiteral("xaby"), {}},
        {"HTML <img> relative to a page that is a local file, named by Chromium",
         [&](QMimeData &d) { d.setHtml(QStringLiteral("<img src=\"red%20picture.png\" width=15>"));
                             // The page sits in the same folder, so the relative
                             // "red%20picture.png" resolves to pngFile; width=15 halves 30x20 to
                             // 15x10 in proportion.
                             d.setData(QStringLiteral("chromium/x-source-url"),
                                       QUrl::fromLocalFile(folder.filePath(QStringLiteral("page.html"))).toEncoded()); },
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(15, 10)}, PictureRefusal::None, png},
        {"HTML <img> relative to a local page, named by Firefox (UTF-16, then the title)",
         [&](QMimeData &d) { d.setHtml(QStringLiteral("<img src=\"red%20picture.png\">"));
                             // Firefox's flavour holds the page URL, a newline and the title,
                             // stored as raw UTF-16 code units, hence the size times two bytes.
                             const QString named = QUrl::fromLocalFile(folder.filePath(QStringLiteral("page.html"))).toString()
                                                   + QStringLiteral("\nTitle");
                             d.setData(QStringLiteral("text/x-moz-url-priv"),
                                       QByteArray(reinterpret_cast<const char *>(named.utf16()), named.size() * 2)); },
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}, PictureRefusal::None, png},
        {"HTML <img> relative to a remote page is left out",
         [&](QMimeData &d) { d.setHtml(QStringLiteral("a<img src=\"red%20picture.png\">"));
                             // A remote page: the relative src would need fetching, so the picture
                             // is left out and only the "a" goes in.
                             d.setData(QStringLiteral("chromium/x-source-url"), "https://example.com/page.html"); },
         QStringLiteral("xay"), {}},
        {"HTML <img> of a local file in a page copied from the web is left out",
         [&](QMimeData &d) { d.setHtml(QStringLiteral("a<img src=\"%1\"><img src=\"%2\">").arg(fileUrl, pngFile.toHtmlEscaped()));
                             // Even absolute local paths are left out when the HTML names a web
                             // page as its source.
                             d.setData(QStringLiteral("chromium/x-source-url"), "https://example.com/page.html"); },
         QStringLiteral("xay"), {}},
        {"a browser's copy of an image: its remote address and description beside the image",
         [&](QMimeData &d) { d.setHtml(QStringLiteral("<meta charset='utf-8'><img src=\"https://example.com/a.png\" alt=\"赤\">"));
                             // The pixels are taken although the HTML's src is remote; the alt
                             // still comes from the HTML, and the bytes are not checked.
                             d.setImageData(filled(QSize(30, 20), Qt::red)); },
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}, PictureRefusal::None, {},
         QStringLiteral("赤")},
        {"a picture file dropped from the file manager", uris({pngFile}),
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}, PictureRefusal::None, png},
        {"two picture files and a text file dropped", uris({pngFile, textFile, pngFile}),
         QStringLiteral("x") + kPicture + kPicture + QStringLiteral("y"), {QSize(30, 20), QSize(30, 20)}},
        {"a file that is no picture: its name, as before", uris({textFile}),
         QStringLiteral("x") + textFile + QStringLiteral("y"), {}},
        {"a picture too large, as pixels", [](QMimeData &d) { d.setImageData(filled(QSize(kMaxPictureSide + 1, 1), Qt::red)); },
         QStringLiteral("xy"), {}, PictureRefusal::TooLarge},
        {"a picture too large, in HTML beside text",
         html(QStringLiteral("a<img src=\"%1\">b").arg(dataUrl(tooWide))), QStringLiteral("xaby"), {}, PictureRefusal::TooLarge},
        {"a picture file too large: not even its name", uris({tooWideFile}), QStringLiteral("xy"), {},
         PictureRefusal::TooLarge},
        {"HTML <img> of a PNG cut in half: refused, the text kept",
         html(QStringLiteral("a<img src=\"%1\">b").arg(dataUrl(halfPng))), QStringLiteral("xaby"), {},
         PictureRefusal::Damaged},
        {"a PNG cut in half offered as the image, beside text: refused, the text kept",
         [&](QMimeData &d) { d.setImageData(filled(QSize(30, 20), Qt::red)); // what Qt makes of the PNG
                             // The decoded image is whole but the offered PNG bytes are half; the
                             // paste refuses it as Damaged and pastes the text "t" instead.
                             d.setData(QStringLiteral("image/png"), halfPng); d.setText(QStringLiteral("t")); },
         QStringLiteral("xty"), {}, PictureRefusal::Damaged},
        {"a picture file cut in half dropped beside a good one", uris({halfFile, pngFile}),
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}, PictureRefusal::Damaged},
        {"a picture file too large beside a good one", uris({tooWideFile, pngFile}),
         QStringLiteral("x") + kPicture + QStringLiteral("y"), {QSize(30, 20)}, PictureRefusal::TooLarge},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        QMimeData data;
        row.make(data);
        // Every row offers something the model reads, including those whose pictures are all
        // refused.
        EXPECT_TRUE(hasModelContent(&data));
        QTextDocument document;
        QTextCursor cursor(&document);
        cursor.insertText(QStringLiteral("xy"));
        // Position 1 puts the cursor between "x" and "y", so each row's expected text shows what
        // went in at that spot.
        cursor.setPosition(1);
        // Recorded before the paste, so a paste that inserts nothing can be shown to add no undo
        // step.
        const int steps = document.availableUndoSteps();
        EXPECT_EQ(insertModelContent(cursor, &data), row.refusal);
        EXPECT_EQ(document.toPlainText(), row.text);
        const std::vector<Picture> pictures = picturesOf(document);
        std::vector<QSize> shown;
        for (const Picture &picture : pictures)
            shown.push_back(picture.shown);
        EXPECT_EQ(shown, row.shown);
        if (!row.bytes.isEmpty() && !pictures.empty())
            EXPECT_EQ(pictures.front().bytes, row.bytes);
        if (!pictures.empty()) {
            EXPECT_EQ(pictures.front().alt, row.alt);
            // Rows without bytes, such as plain pixels, expect Png, since they have no JPEG bytes
            // to keep.
            EXPECT_EQ(pictures.front().kind, row.bytes == jpeg ? PictureKind::Jpeg : PictureKind::Png);
        }
        // One undo step takes the whole paste back; a paste of nothing is none.
        if (row.text == QStringLiteral("xy")) {
            // Text still "xy" means nothing went in, and then no undo step may have been added.
            EXPECT_EQ(document.availableUndoSteps(), steps);
            continue;
        }
        // A single undo restoring "xy" shows that the pictures, text and refusals of one paste
        // form one step.
        document.undo();
        EXPECT_EQ(document.toPlainText(), QStringLiteral("xy"));
    }
}

TEST(PastePictures, WidePicturesTakeTheWidthGivenInProportion)
{
    QMimeData data;
    data.setImageData(filled(QSize(800, 100), Qt::red));
    QTextDocument document;
    QTextCursor cursor(&document);
    // Width 200 for an 800x100 image scales by a quarter to 200x25, while the stored pixel size
    // stays 800x100.
    insertModelContent(cursor, &data, 200);
    ASSERT_EQ(picturesOf(document).size(), 1u);
    EXPECT_EQ(picturesOf(document)[0].shown, QSize(200, 25));
    EXPECT_EQ(picturesOf(document)[0].pixels, QSize(800, 100));

    struct Row { QSize shown; int width; QSize fitted; };
    // Images no wider than the width keep their size; 3000x1 at 300 would be 0.1 high but keeps 1;
    // a width of 0 leaves the size unchanged.
    const Row rows[] = {
        {{800, 100}, 200, {200, 25}}, {{200, 100}, 200, {200, 100}}, {{100, 50}, 200, {100, 50}},
        {{3000, 1}, 300, {300, 1}}, {{800, 100}, 0, {800, 100}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(fittedSize(row.shown, row.width), row.fitted) << row.shown.width() << "x" << row.shown.height();
}

TEST(PastePictures, ModelDocumentsBringTheirPicturesAtTheWidthGiven)
{
    // What the rich text reader gives: pictures as characters among text, two equal side by side.
    QTextDocument content;
    QTextCursor writer(&content);
    // A 400x40 PNG read back as a Picture, with an alt set so the comparison shows the alt travels
    // with the picture.
    Picture picture = *pictureFromBytes(encodedImage(filled(QSize(400, 40), Qt::red), "PNG")).picture;
    picture.alt = QStringLiteral("alt");
    writer.insertText(QStringLiteral("a"));
    // Two equal pictures side by side must stay two characters, each with its own picture format.
    insertPicture(writer, picture);
    insertPicture(writer, picture);
    writer.insertBlock();
    writer.insertText(QStringLiteral("b"));

    QTextDocument document;
    QTextCursor cursor(&document);
    // At width 100, each 400x40 picture is shown at 100x10 and its bytes and alt are otherwise
    // unchanged.
    insertModelDocument(cursor, content, 100);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("a") + kPicture + kPicture + QStringLiteral("\nb"));
    const std::vector<Picture> pictures = picturesOf(document);
    ASSERT_EQ(pictures.size(), 2u);
    Picture fitted = picture;
    fitted.shown = QSize(100, 10);
    EXPECT_EQ(pictures[0], fitted);
    EXPECT_EQ(pictures[1], fitted);
    // The block break after the pictures must not take on their character format, or it would read
    // back as a third picture.
    EXPECT_FALSE(isPicture(document.lastBlock().charFormat())) << "the break after them is no picture";
}

} // namespace
