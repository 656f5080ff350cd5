// Pictures beside LibreOffice (soffice, headless, a profile of its own): the real files of
// tests/rtf/corpus-pictures hold as many pictures in the body as LibreOffice finds there, at the
// sizes it shows them, LibreOffice opens our file with each picture in its place at its size, and
// its own RTF of a described picture reads with the description.
// Skipped where LibreOffice is not installed.

#include "EncodedImage.h"
#include "RtfTestSupport.h"
#include "Soffice.h"
#include "model/Picture.h"

#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

struct Frame {
    QSizeF size;      // in CSS pixels
    QString mimeType; // of its image
    QString before;   // the paragraph's text before it
};

double pixelsOf(QStringView length)
{
    static const std::pair<const char *, double> units[] = {{"in", 96}, {"cm", 96 / 2.54}, {"mm", 96 / 25.4},
                                                            {"pt", 96 / 72.0}};
    for (const auto &[unit, factor] : units)
        if (length.endsWith(QLatin1StringView(unit)))
            return length.chopped(2).toDouble() * factor;
    return -1;
}

// The frames of a flat OpenDocument's body (not those of its page styles' headers), in order.
std::vector<Frame> bodyFrames(const QByteArray &fodt)
{
    std::vector<Frame> frames;
    QXmlStreamReader xml(fodt);
    bool inBody = false;
    int inFrame = 0; // the image data inside a frame is not the paragraph's text
    QString paragraph;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QStringView name = xml.qualifiedName();
            if (name == u"office:body")
                inBody = true;
            else if (name == u"text:p")
                paragraph.clear();
            else if (name == u"draw:frame")
                ++inFrame;
            if (inBody && name == u"draw:frame")
                frames.push_back({QSizeF(pixelsOf(xml.attributes().value(QLatin1StringView("svg:width"))),
                                         pixelsOf(xml.attributes().value(QLatin1StringView("svg:height")))),
                                  QString(), paragraph});
            else if (inBody && name == u"draw:image" && !frames.empty() && frames.back().mimeType.isEmpty())
                frames.back().mimeType = xml.attributes().value(QLatin1StringView("draw:mime-type")).toString();
        } else if (xml.isEndElement() && xml.qualifiedName() == u"draw:frame") {
            --inFrame;
        } else if (xml.isCharacters() && inBody && !inFrame) {
            paragraph += xml.text();
        }
    }
    return frames;
}

// Where LibreOffice finds another number of pictures by design or by its own fault (see the
// folder's README): the file and LibreOffice's count.
int knownCount(const QString &fileName)
{
    if (fileName == u"png-shppict.rtf")
        return 0;
    return -1;
}

class LibreOfficePictures : public SofficeTest {};

TEST_F(LibreOfficePictures, RealFilesHoldAsManyPicturesAtTheSameSizes)
{
    const QDir dir(QStringLiteral(TOLVA_SOURCE_DIR "/tests/rtf/corpus-pictures"));
    QStringList files;
    for (const QString &name : dir.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        files << dir.filePath(name);
    ASSERT_FALSE(files.isEmpty());
    const QString out = convertAll(m_soffice, files, m_work, QStringLiteral("fodt"));
    for (const QString &file : std::as_const(files)) {
        const QString name = QFileInfo(file).fileName();
        SCOPED_TRACE(name.toStdString());
        const QByteArray fodt = readAll(out + u'/' + QFileInfo(file).completeBaseName() + QStringLiteral(".fodt"));
        ASSERT_FALSE(fodt.isEmpty()) << "soffice did not convert it";
        const std::vector<Frame> theirs = bodyFrames(fodt);
        const auto document = load(readAll(file));
        ASSERT_TRUE(document);
        const std::vector<Picture> ours = picturesOf(*document);
        if (const int known = knownCount(name); known >= 0) {
            EXPECT_EQ(int(theirs.size()), known) << "LibreOffice reads it otherwise now";
            continue;
        }
        ASSERT_EQ(ours.size(), theirs.size());
        for (size_t i = 0; i < ours.size(); ++i) {
            EXPECT_NEAR(ours[i].shown.width(), theirs[i].size.width(), 1.0) << "picture " << i;
            EXPECT_NEAR(ours[i].shown.height(), theirs[i].size.height(), 1.0) << "picture " << i;
        }
    }
}

TEST_F(LibreOfficePictures, OurFileOpensWithEachPictureInPlaceAtItsSize)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    Picture png = *pictureFromBytes(encodedImage(image, "PNG")).picture;
    png.shown = QSize(80, 60);
    png.alt = QStringLiteral("赤い箱");
    const Picture jpeg = *pictureFromBytes(encodedImage(image, "JPEG")).picture;

    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("前"));
    insertPicture(cursor, png);
    cursor.insertText(QStringLiteral("中"));
    insertPicture(cursor, jpeg);
    cursor.insertText(QStringLiteral("後"));
    QFile file(m_work.filePath(QStringLiteral("ours.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf::write(*document));
    file.close();

    const QString out = convertAll(m_soffice, {file.fileName()}, m_work, QStringLiteral("fodt"));
    const std::vector<Frame> frames = bodyFrames(readAll(out + QStringLiteral("/ours.fodt")));
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].before, QStringLiteral("前"));
    EXPECT_EQ(frames[0].mimeType, QStringLiteral("image/png"));
    EXPECT_NEAR(frames[0].size.width(), 80, 0.5);
    EXPECT_NEAR(frames[0].size.height(), 60, 0.5);
    EXPECT_EQ(frames[1].before, QStringLiteral("前中"));
    EXPECT_EQ(frames[1].mimeType, QStringLiteral("image/jpeg"));
    EXPECT_NEAR(frames[1].size.width(), 40, 0.5);
    EXPECT_NEAR(frames[1].size.height(), 30, 0.5);
}

// LibreOffice writes a picture as Word does ({\*\shppict} beside a metafile in {\nonshppict}) with
// its description in wzDescription: one picture, at the frame's size, described.
TEST_F(LibreOfficePictures, ItsRtfOfADescribedPictureReadsWithTheDescription)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QByteArray fodt = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:body><office:text>
  <text:p>前<draw:frame draw:name="Image1" text:anchor-type="as-char" svg:width="1in" svg:height="0.5in"><draw:image><office:binary-data>)"
                             + encodedImage(image, "PNG").toBase64() + R"(</office:binary-data></draw:image><svg:desc>赤い箱</svg:desc></draw:frame>後</text:p>
 </office:text></office:body></office:document>
)";
    QFile file(m_work.filePath(QStringLiteral("theirs.fodt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(fodt);
    file.close();

    const QString out = convertAll(m_soffice, {file.fileName()}, m_work, QStringLiteral("rtf"));
    const auto document = load(readAll(out + QStringLiteral("/theirs.rtf")));
    ASSERT_TRUE(document);
    EXPECT_EQ(plainText(*document), QStringLiteral("前\uFFFC後"));
    const std::vector<Picture> pictures = picturesOf(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].kind, PictureKind::Png);
    EXPECT_EQ(pictures[0].pixels, QSize(40, 30));
    EXPECT_EQ(pictures[0].shown, QSize(96, 48));
    EXPECT_EQ(pictures[0].alt, QStringLiteral("赤い箱"));
}

} // namespace
