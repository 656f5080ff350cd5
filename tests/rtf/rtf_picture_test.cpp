// Pictures in the rich text file: each form other programs write is read into the same picture
// character, ours reads back unchanged, and a picture beyond the limits is skipped with the text
// around it kept.

#include "EncodedImage.h"
#include "RtfTestSupport.h"
#include "model/Picture.h"

#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextBlock>
#include <gtest/gtest.h>

#include <algorithm>

using namespace tolva;
using namespace tolva::testing;

namespace {

QImage smallImage()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::green);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    return image;
}

const QByteArray &png()
{
    static const QByteArray bytes = encodedImage(smallImage(), "PNG");
    return bytes;
}

const QByteArray &jpeg()
{
    static const QByteArray bytes = encodedImage(smallImage(), "JPEG");
    return bytes;
}

// Not a real metafile: its bytes only have to come back as they were.
const QByteArray kMetafile("\x01\x00\x09\x00\x00\x03\x7b\x00\xff\x00\x00", 11);

// A BMP file without its 14-byte file header, as \dibitmap holds it.
QByteArray dib()
{
    const QByteArray bmp = encodedImage(smallImage(), "BMP");
    return bmp.mid(14);
}

// Placeholders in a case's RTF: $PNG, $JPEG, $WMF and $DIB stand for those bytes in hex ($PNGTAIL
// for the PNG after its 8-byte signature, $PNGHALF and $JPEGHALF for their first halves), $BINPNG
// for \binN and the PNG's bytes.
QByteArray expand(QByteArray rtf)
{
    rtf.replace("$PNGHALF", png().first(png().size() / 2).toHex());
    rtf.replace("$JPEGHALF", jpeg().first(jpeg().size() / 2).toHex());
    rtf.replace("$PNGTAIL", png().mid(8).toHex());
    rtf.replace("$PNG", png().toHex());
    rtf.replace("$JPEG", jpeg().toHex());
    rtf.replace("$WMF", kMetafile.toHex());
    rtf.replace("$DIB", dib().toHex());
    rtf.replace("$BINPNG", "\\bin" + QByteArray::number(png().size()) + ' ' + png());
    return "{\\rtf1\\ansi\\ansicpg932{\\fonttbl{\\f0 MS Gothic;}}{\\colortbl;\\red255\\green0\\blue0;}\\f0 " + rtf + '}';
}

struct ReadCase {
    const char *name;
    const char *rtf;
    PictureKind kind;
    QSize pixels;
    QSize shown;
    const char *alt = "";
};

class PictureRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(PictureRead, IsOnePictureCharacterBetweenTheText)
{
    const ReadCase &c = GetParam();
    const auto document = load(expand(QByteArray("a") + c.rtf + "b"));
    ASSERT_TRUE(document);
    EXPECT_EQ(plainText(*document), QStringLiteral("a\uFFFCb"));
    const std::vector<Picture> pictures = picturesOf(*document);
    ASSERT_EQ(pictures.size(), 1u);
    const Picture &picture = pictures.front();
    EXPECT_EQ(picture.kind, c.kind);
    EXPECT_EQ(picture.pixels, c.pixels);
    EXPECT_EQ(picture.shown, c.shown);
    EXPECT_EQ(picture.alt, QString::fromUtf8(c.alt));
    switch (c.kind) {
    case PictureKind::Wmf:
    case PictureKind::Emf:
        EXPECT_EQ(picture.bytes, kMetafile);
        break;
    case PictureKind::Jpeg:
        EXPECT_EQ(picture.bytes, jpeg());
        break;
    case PictureKind::Png: {
        const QImage image = QImage::fromData(picture.bytes, "PNG");
        ASSERT_EQ(image.size(), QSize(4, 3));
        EXPECT_EQ(image.pixel(0, 0), qRgb(255, 0, 0));
        EXPECT_EQ(image.pixel(3, 2), qRgb(0, 255, 0));
        break;
    }
    }
}

const ReadCase kReadCases[] = {
    {"PngInHex", "{\\pict\\pngblip\\picw4\\pich3\\picwgoal120\\pichgoal90 $PNG}", PictureKind::Png, {4, 3}, {8, 6}},
    {"JpegKeptAsItCame", "{\\pict\\jpegblip $JPEG}", PictureKind::Jpeg, {4, 3}, {4, 3}},
    {"HexInLinesAndCase", "{\\pict\\pngblip\r\n89504E47\r\n0d0a1a0a $PNGTAIL}", PictureKind::Png, {4, 3}, {4, 3}},
    {"BinaryData", "{\\pict\\pngblip\\picwgoal60\\pichgoal45 $BINPNG}", PictureKind::Png, {4, 3}, {4, 3}},
    {"ScaleIsPercentOfTheGoal", "{\\pict\\pngblip\\picwgoal150\\pichgoal150\\picscalex50\\picscaley200 $PNG}",
     PictureKind::Png, {4, 3}, {5, 20}},
    {"ScaleWithoutGoalScalesThePixels", "{\\pict\\picscalex200\\picscaley100\\pngblip $PNG}", PictureKind::Png, {4, 3},
     {8, 3}},
    {"WordsShapePictureNotItsFallback",
     "{\\*\\shppict{\\pict{\\*\\picprop\\shplid1025{\\sp{\\sn shapeType}{\\sv 75}}}\\pngblip $PNG}}"
     "{\\nonshppict{\\pict\\wmetafile8\\picw100\\pich100 $WMF}}",
     PictureKind::Png, {4, 3}, {4, 3}},
    {"DescriptionInPictureProperties",
     "{\\pict{\\*\\picprop{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn wzDescription}{\\sv \\'93\\'fa\\'96\\'7b caf\\u233?}}"
     "{\\sp{\\sn wzName}{\\sv x}}}\\pngblip $PNG}",
     PictureKind::Png, {4, 3}, {4, 3}, "日本 café"},
    {"WindowsMetafileKeptWithItsSize", "{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 $WMF}",
     PictureKind::Wmf, {96, 48}, {96, 48}},
    {"MetafileSizeFromTheGoalAlone", "{\\pict\\wmetafile8\\picwgoal300\\pichgoal150 $WMF}", PictureKind::Wmf, {20, 10},
     {20, 10}},
    {"EnhancedMetafile", "{\\pict\\emfblip\\picw1270\\pich1270\\picscalex50\\picscaley50 $WMF}", PictureKind::Emf,
     {48, 48}, {24, 24}},
    {"FloatingShapesPictureNotItsCopyForOlderReaders",
     "{\\shp{\\*\\shpinst\\shpleft0\\shpright3150{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn pib}{\\sv "
     "{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv d}}}\\picwgoal90\\pichgoal45\\pngblip $PNG}}}"
     "{\\shptxt text box}}{\\shprslt{\\pict\\wmetafile8 $WMF}}}",
     PictureKind::Png, {4, 3}, {6, 3}, "d"},
    {"DeviceIndependentBitmapBecomesPng", "{\\pict\\dibitmap0\\picw4\\pich3 $DIB}", PictureKind::Png, {4, 3}, {4, 3}},
    {"DeviceBitmapBecomesPng",
     "{\\pict\\wbitmap0\\picw4\\pich3\\wbmbitspixel24\\wbmplanes1\\wbmwidthbytes12 "
     "0000ff00ff0000ff0000ff00 00ff0000ff0000ff0000ff00 00ff0000ff0000ff0000ff00}",
     PictureKind::Png, {4, 3}, {4, 3}},
};

INSTANTIATE_TEST_SUITE_P(Forms, PictureRead, ::testing::ValuesIn(kReadCases),
                         [](const auto &row) { return std::string(row.param.name); });

// What is not a picture we can keep: the group is skipped, the text on both sides kept.
TEST(PictureRead, UnreadableOrOversizedPicturesAreSkipped)
{
    const QByteArray inputs[] = {
        "{\\pict\\pngblip 89504e47zz0d0a}",                    // broken data
        "{\\pict\\pngblip}",                                   // none
        "{\\pict\\pngblip $PNGHALF}",                          // cut in half: its header is whole
        "{\\pict\\jpegblip $JPEGHALF}",
        "{\\pict $PNG}",                                       // no kind
        "{\\pict\\macpict $PNG}",                              // a kind we do not read
        "{\\pict\\pngblip\\picwgoal400000 $PNG}",              // shown wider than 20,000 pixels
        "{\\pict\\pngblip\\picscaley900000 $PNG}",             // the same through the scale
        "{\\pict\\wmetafile8\\picw999999999\\pich99 $WMF}",    // a metafile stated that wide
        "{\\pict\\wbitmap0\\picw4\\pich3\\wbmbitspixel24 00}", // rows missing
        "{\\v{\\pict\\pngblip $PNG}}",                         // hidden
        "{\\nonshppict{\\pict\\pngblip $PNG}}",                // a fallback for older readers
    };
    for (const QByteArray &input : inputs) {
        const auto document = load(expand("a" + input + "b"));
        ASSERT_TRUE(document) << input.left(80).constData();
        EXPECT_EQ(plainText(*document), QStringLiteral("ab")) << input.left(80).constData();
    }
}

TEST(PictureRead, DataPastOneHundredMegabytesIsSkipped)
{
    const qsizetype size = kMaxPictureBytes + 1;
    QByteArray rtf = "{\\rtf1 a{\\pict\\pngblip\\bin" + QByteArray::number(size) + ' ' + png();
    rtf.resize(rtf.size() + size - png().size(), '\0');
    rtf += "}b{\\pict\\pngblip " + png().toHex() + "}}";
    const auto document = load(rtf);
    ASSERT_TRUE(document);
    EXPECT_EQ(plainText(*document), QStringLiteral("ab\uFFFC"));
}

// A picture is a character: its attributes and the link around it are read as for text.
TEST(PictureRead, TakesTheCharacterFormatAndLinkWhereItStands)
{
    const auto document = load(expand(
        "{\\field{\\*\\fldinst HYPERLINK \"https://example.com/\"}{\\fldrslt{\\b\\cf1\\fs32 {\\pict\\pngblip $PNG}}}}"));
    ASSERT_TRUE(document);
    ASSERT_EQ(picturesOf(*document).size(), 1u);
    const CharAttributes a = charAt(*document, 0);
    EXPECT_TRUE(a.bold);
    EXPECT_EQ(a.color, 0x0000FF); // model colours are 0xBBGGRR
    EXPECT_EQ(a.size, 16);
    EXPECT_EQ(a.link, QStringLiteral("https://example.com/"));
}

// A field's instruction and a picture's properties are words for the program: in a Symbol run they
// are not read as Greek, so the link and the description are kept.
TEST(PictureRead, LinkAndDescriptionInASymbolRun)
{
    QByteArray rtf = expand("{\\f1 {\\field{\\*\\fldinst HYPERLINK \"https://example.com/\"}{\\fldrslt "
                            "{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv \\'93\\'fa x}}}\\pngblip $PNG}}}}");
    rtf.replace("{\\f0 MS Gothic;}", "{\\f0 MS Gothic;}{\\f1\\fcharset2 Symbol;}");
    const auto document = load(rtf);
    ASSERT_TRUE(document);
    const std::vector<Picture> pictures = picturesOf(*document);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures.front().alt, QStringLiteral("日 x"));
    EXPECT_EQ(charAt(*document, 0).link, QStringLiteral("https://example.com/"));
}

Picture makePicture(PictureKind kind, const QByteArray &bytes, QSize pixels, QSize shown, const QString &alt)
{
    Picture picture = *pictureOfKind(kind, bytes, pixels).picture;
    picture.shown = shown;
    picture.alt = alt;
    return picture;
}

TEST(PictureWrite, OurFileReadsBackTheSamePicturesAndFormats)
{
    const Picture pictures[] = {
        makePicture(PictureKind::Png, png(), {4, 3}, {40, 30}, QStringLiteral("緑の{箱}\\ \"x\"")),
        makePicture(PictureKind::Jpeg, jpeg(), {4, 3}, {2, 1}, QString()),
        makePicture(PictureKind::Wmf, kMetafile, {100, 50}, {33, 7}, QStringLiteral("map")),
        makePicture(PictureKind::Emf, kMetafile, {1, 20000}, {1, 20000}, QString()),
    };
    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("前"));
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setAnchor(true);
    bold.setAnchorHref(QStringLiteral("https://example.com/"));
    for (const Picture &picture : pictures)
        cursor.insertImage(pictureFormat(picture, bold));
    cursor.insertImage(pictureFormat(pictures[0])); // the same picture twice side by side
    cursor.insertText(QStringLiteral("後"));

    const QByteArray rtf = rtf::write(*document);
    const auto again = load(rtf);
    ASSERT_TRUE(again);
    EXPECT_EQ(plainText(*again), QStringLiteral("前\uFFFC\uFFFC\uFFFC\uFFFC\uFFFC後"));
    const std::vector<Picture> read = picturesOf(*again);
    ASSERT_EQ(read.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(read[i], pictures[i]) << "picture " << i;
    EXPECT_EQ(read[4], pictures[0]);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(charAt(*again, i), charAt(*document, i)) << "character " << i;
    EXPECT_EQ(charAt(*again, 1).link, QStringLiteral("https://example.com/"));
    EXPECT_TRUE(charAt(*again, 4).bold);
    EXPECT_TRUE(charAt(*again, 5).link.isEmpty());
}

// Megabytes of pictures: the file is written in pieces and its memory given back while it is read,
// and none of it is lost on the way.
TEST(PictureWrite, LargePicturesGoThroughAFileUnchanged)
{
    std::vector<Picture> pictures;
    for (quint32 seed : {1u, 2u, 3u}) {
        QByteArray bytes(qsizetype(5) * 1024 * 1024 + seed, Qt::Uninitialized);
        QRandomGenerator(seed).fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
        pictures.push_back(makePicture(PictureKind::Emf, bytes, {640, 480}, {320, 240}, QString()));
    }
    auto document = newDocument();
    QTextCursor cursor(document.get());
    for (const Picture &picture : pictures) {
        cursor.insertText(QStringLiteral("写真"));
        cursor.insertImage(pictureFormat(picture));
        cursor.insertBlock();
    }
    cursor.insertText(QStringLiteral("終わり"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large.tolva"));
    ASSERT_EQ(rtf::saveFile(path, *document), std::nullopt);
    EXPECT_EQ(readAll(path), rtf::write(*document));
    int pieces = 0;
    EXPECT_FALSE(rtf::write(*document, [&pieces](QByteArrayView) { return ++pieces < 2; }));
    EXPECT_EQ(pieces, 2) << "a piece was handed over after the sink failed";

    auto again = newDocument();
    ASSERT_EQ(rtf::loadFile(path, again.get()), std::nullopt);
    EXPECT_EQ(plainText(*again), QStringLiteral("写真\uFFFC\n写真\uFFFC\n写真\uFFFC\n終わり"));
    const std::vector<Picture> read = picturesOf(*again);
    ASSERT_EQ(read.size(), pictures.size());
    for (size_t i = 0; i < read.size(); ++i)
        EXPECT_TRUE(read[i] == pictures[i]) << "picture " << i;
}

// Pictures kept in files of their own: the group names the file in place of the data, with every
// other word of the picture as before. Read with a lookup it is the same picture; without one, or
// with a name the lookup does not know, it is left out and the text around it kept.
TEST(PictureWrite, PicturesWrittenByNameReadBackThroughTheLookup)
{
    const Picture kept = makePicture(PictureKind::Png, png(), {4, 3}, {40, 30}, QStringLiteral("緑"));
    const Picture inline_ = makePicture(PictureKind::Jpeg, jpeg(), {4, 3}, {8, 6}, QString());
    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertText(QStringLiteral("前"));
    cursor.insertImage(pictureFormat(kept));
    cursor.insertImage(pictureFormat(inline_));
    cursor.insertText(QStringLiteral("後"));

    QByteArray rtf;
    const rtf::PictureReference reference = [&](const Picture &picture) {
        return picture == kept ? QByteArray("0123abcd.png") : QByteArray();
    };
    ASSERT_TRUE(rtf::write(*document, [&rtf](QByteArrayView piece) { rtf.append(piece); return true; }, reference));
    EXPECT_TRUE(rtf.contains("\\pngblip{\\*\\tolvapicfile 0123abcd.png}}"));
    EXPECT_FALSE(rtf.contains(png().toHex()));
    EXPECT_TRUE(rtf.contains(jpeg().toHex().left(64)));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("named.tolva"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    file.close();
    const struct {
        const char *name;
        rtf::PictureLookup lookup;
        std::vector<Picture> expected;
    } cases[] = {
        {"found", [&](QByteArrayView name) { return name == "0123abcd.png" ? png() : QByteArray(); }, {kept, inline_}},
        {"unknown name", [](QByteArrayView) { return QByteArray(); }, {inline_}},
        {"no lookup", {}, {inline_}},
    };
    for (const auto &c : cases) {
        auto again = newDocument();
        ASSERT_EQ(rtf::loadFile(path, again.get(), rtf::fileLimits(), c.lookup), std::nullopt) << c.name;
        EXPECT_EQ(picturesOf(*again), c.expected) << c.name;
        QString text = plainText(*again);
        EXPECT_EQ(text.remove(QChar(0xFFFC)), QStringLiteral("前後")) << c.name;
    }
}

TEST(PictureWrite, IsAPictGroupAsWordWritesIt)
{
    auto document = newDocument();
    QTextCursor cursor(document.get());
    cursor.insertImage(pictureFormat(makePicture(PictureKind::Png, png(), {4, 3}, {40, 30}, QStringLiteral("ab"))));
    cursor.insertImage(pictureFormat(makePicture(PictureKind::Wmf, kMetafile, {96, 48}, {96, 48}, QString())));
    const QByteArray rtf = rtf::write(*document);
    EXPECT_TRUE(rtf.contains("{\\pict{\\*\\picprop{\\sp{\\sn wzDescription}{\\sv ab}}}\\picw4\\pich3\\picwgoal600"
                             "\\pichgoal450\\pngblip\r\n"
                             + png().left(64).toHex() + "\r\n"))
        << rtf.constData();
    EXPECT_TRUE(rtf.contains("{\\pict\\picw2540\\pich1270\\picwgoal1440\\pichgoal720\\wmetafile8\r\n"
                             + kMetafile.toHex() + '}'))
        << rtf.constData();
}

} // namespace

namespace {

// Real files (tests/rtf/corpus-pictures, README there): the pictures of each, by kind, in order.
struct CorpusCase {
    const char *file;
    const char *kinds; // one letter a picture: p PNG, j JPEG, w WMF, e EMF
};

const CorpusCase kCorpus[] = {
    {"metafiles-scaled-in-table.rtf", "wwwww"},
    {"png-shppict.rtf", "pp"},
    {"jpeg-in-header.rtf", ""},
    {"word-floating-shape-and-objects.rtf", "w"},
    {"wordpad-paintbrush-object.rtf", "w"},
    {"phprtflite-kinds.rtf", "jpwpjpw"},
    {"phprtflite-sizes.rtf", "jpjjjjjjjjp"},
};

class PictureCorpus : public ::testing::TestWithParam<CorpusCase> {};

TEST_P(PictureCorpus, ReadsEachPictureOfTheBody)
{
    const auto document =
        load(readAll(QStringLiteral(TOLVA_SOURCE_DIR "/tests/rtf/corpus-pictures/") + QString::fromUtf8(GetParam().file)));
    ASSERT_TRUE(document);
    std::string kinds;
    for (const Picture &picture : picturesOf(*document))
        kinds += "pjwe"[int(picture.kind)];
    EXPECT_EQ(kinds, GetParam().kinds);
}

INSTANTIATE_TEST_SUITE_P(Files, PictureCorpus, ::testing::ValuesIn(kCorpus), [](const auto &row) {
    std::string name = row.param.file;
    name.erase(name.find('.'));
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
});

} // namespace
