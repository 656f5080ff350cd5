// Interoperation with a real word processor, LibreOffice (soffice, headless, with a profile of its
// own): RTF that LibreOffice writes from a formatted Japanese document reads with the same text
// and formats, and RTF that we write converts in LibreOffice to the same text and formats.
// Skipped where LibreOffice is not installed.

#include "FlatOdt.h"
#include "RtfTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

class LibreOffice : public ::testing::Test {
protected:
    // The profile folder is made once for the whole suite and shared by every test, while each
    // test gets a fresh work folder through its own m_work member.
    static void SetUpTestSuite() { s_profile = new QTemporaryDir; }
    // Deletes the shared profile folder made in SetUpTestSuite and clears the pointer, so no test
    // can reach it after the suite ends.
    static void TearDownTestSuite()
    {
        delete s_profile;
        s_profile = nullptr;
    }

    void SetUp() override
    {
        m_soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        // GTEST_SKIP in SetUp skips the test body as well, so a missing soffice marks the test as
        // skipped rather than failed.
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        ASSERT_TRUE(m_work.isValid());
    }

    // Converts a file in the work folder; returns the converted file's bytes (empty on failure).
    QByteArray convert(const QString &fileName, const QString &format)
    {
        QProcess soffice;
        soffice.setWorkingDirectory(m_work.path());
        // Besides --headless and --norestore, -env:UserInstallation points LibreOffice at the
        // suite's temporary profile, not the user's own. Output goes to the work folder's "out"
        // subfolder.
        soffice.start(m_soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                                  QStringLiteral("-env:UserInstallation=file://") + s_profile->path(),
                                  QStringLiteral("--convert-to"), format, QStringLiteral("--outdir"),
                                  m_work.filePath(QStringLiteral("out")), m_work.filePath(fileName)});
        // Waits up to 180000 ms, three minutes. On timeout the process is killed and waited for
        // again, so it is reaped before the empty result is returned.
        if (!soffice.waitForFinished(180000)) {
            soffice.kill();
            soffice.waitForFinished();
            ADD_FAILURE() << "soffice did not finish";
            return {};
        }
        // The output name is the input's complete base name plus the format up to its first colon.
        // For example, "source.fodt" with "rtf" gives out/source.rtf, and a format such as
        // "txt:Text (encoded):UTF8" gives the ".txt" extension.
        const QString converted = m_work.filePath(QStringLiteral("out/") + QFileInfo(fileName).completeBaseName()
                                                  + u'.' + format.section(u':', 0, 0));
        const QByteArray bytes = readAll(converted);
        // An empty result counts as a failure and is reported with soffice's standard error. The
        // empty bytes are still returned, so the caller's ASSERT stops the test.
        if (bytes.isEmpty())
            ADD_FAILURE() << "no output from soffice: " << soffice.readAllStandardError().toStdString();
        return bytes;
    }

    // The ASSERT here returns only from this helper, not from the calling test, so a failed open
    // records a failure but the test goes on.
    void writeFile(const QString &fileName, const QByteArray &bytes)
    {
        QFile file(m_work.filePath(fileName));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Owned by the suite: allocated in SetUpTestSuite and deleted in TearDownTestSuite.
    static QTemporaryDir *s_profile;
    QString m_soffice;
    QTemporaryDir m_work;
};

QTemporaryDir *LibreOffice::s_profile = nullptr;

// A LibreOffice document in its flat XML form: Japanese text with every attribute of the model,
// set for Western and Asian text alike.
const char kSourceDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
  xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
  xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
  xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"
  xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
  office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Arial" svg:font-family="Arial"/>
  <style:font-face style:name="Mincho" svg:font-family="'ＭＳ 明朝'"/>
 </office:font-face-decls>
 <office:automatic-styles>
  <style:style style:name="P1" style:family="paragraph"><style:paragraph-properties fo:text-align="center"/></style:style>
  <style:style style:name="P2" style:family="paragraph"><style:paragraph-properties fo:text-align="end"/></style:style>
  <style:style style:name="T1" style:family="text"><style:text-properties fo:font-weight="bold"
   style:font-weight-asian="bold" fo:color="#ff0000" fo:font-size="14pt" style:font-size-asian="14pt"
   style:font-name="Mincho" style:font-name-asian="Mincho"/></style:style>
  <style:style style:name="T2" style:family="text"><style:text-properties fo:font-style="italic"
   style:font-style-asian="italic" style:text-underline-style="solid" style:text-underline-width="auto"
   style:text-underline-color="font-color" style:text-line-through-style="solid" fo:color="#0000ff"
   fo:font-size="10.5pt" style:font-size-asian="10.5pt" style:font-name="Arial" style:font-name-asian="Arial"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p text:style-name="P1"><text:span text:style-name="T1">日本語のテキスト</text:span></text:p>
  <text:p text:style-name="P2"><text:span text:style-name="T2">Hello ①～ テスト</text:span></text:p>
  <text:p>ふつう plain</text:p>
 </office:text></office:body></office:document>
)";

TEST_F(LibreOffice, ItsRtfOfAJapaneseDocumentReadsWithTheSameTextAndFormats)
{
    writeFile(QStringLiteral("source.fodt"), kSourceDocument);
    const QByteArray rtf = convert(QStringLiteral("source.fodt"), QStringLiteral("rtf"));
    ASSERT_FALSE(rtf.isEmpty());
    // The RTF that LibreOffice wrote is read back through our reader; every check below runs on
    // that document.
    const auto document = load(rtf);
    ASSERT_TRUE(document);
    // Paragraphs are joined with '\n', so three lines means LibreOffice's RTF kept exactly three
    // paragraphs.
    EXPECT_EQ(plainText(*document), QStringLiteral("日本語のテキスト\nHello ①～ テスト\nふつう plain"));

    EXPECT_EQ(alignmentAt(*document, 0), AlignCenter);
    EXPECT_EQ(alignmentAt(*document, 1), AlignRight);
    // The third source paragraph has no paragraph style, so it must read with the default left
    // alignment.
    EXPECT_EQ(alignmentAt(*document, 2), AlignLeft);

    CharAttributes heading;
    heading.bold = true;
    heading.color = 0x0000FF;
    heading.face = QStringLiteral("ＭＳ 明朝");
    heading.size = 14;
    // A block's length counts its trailing paragraph separator, so length() - 1 visits only the
    // text characters.
    for (int i = 0; i < document->begin().length() - 1; ++i)
        EXPECT_EQ(charAt(*document, i), heading) << "character " << i;

    CharAttributes marked;
    marked.italic = marked.underline = marked.strike = true;
    marked.color = 0xFF0000;
    marked.face = QStringLiteral("Arial");
    marked.size = 10.5;
    // Block positions are document offsets, so the second paragraph's characters are addressed as
    // its start plus i.
    const int second = document->findBlockByNumber(1).position();
    for (int i = 0; i < document->findBlockByNumber(1).length() - 1; ++i)
        EXPECT_EQ(charAt(*document, second + i), marked) << "character " << i;

    const int third = document->findBlockByNumber(2).position();
    for (int i = 0; i < document->findBlockByNumber(2).length() - 1; ++i) {
        const CharAttributes plain = charAt(*document, third + i);
        // Plain text is checked only for having no emphasis flags and black colour. Face and size
        // are left to whatever defaults LibreOffice writes.
        EXPECT_FALSE(plain.bold || plain.italic || plain.underline || plain.strike) << "character " << i;
        EXPECT_EQ(plain.color, kBlack);
    }
}

TEST_F(LibreOffice, OurRtfConvertsWithTheSameTextAndFormats)
{
    auto document = newDocument();
    // The document is filled with 400 characters using seed 11 and written through our RTF writer.
    fillRandomDocument(*document, {.characters = 400, .seed = 11});
    writeFile(QStringLiteral("ours.rtf"), rtf::write(*document));
    const QByteArray xml = convert(QStringLiteral("ours.rtf"), QStringLiteral("fodt"));
    ASSERT_FALSE(xml.isEmpty());
    FlatOdt odt;
    ASSERT_TRUE(odt.read(xml));
    // Paragraph counts must match before odt.paragraphs() is indexed by our block number below.
    ASSERT_EQ(int(odt.paragraphs().size()), document->blockCount());

    int paragraph = 0;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next(), ++paragraph) {
        const OdtParagraph &theirs = odt.paragraphs()[size_t(paragraph)];
        SCOPED_TRACE("paragraph " + std::to_string(paragraph));
        // ASSERT, not EXPECT: once the text differs, the per-character attribute lists no longer
        // line up with our characters.
        ASSERT_EQ(theirs.text, block.text());
        EXPECT_EQ(theirs.alignment, alignmentOf(block.blockFormat()));
        // i runs over UTF-16 positions of the block, and theirs.western and theirs.asian are
        // indexed by the same positions.
        for (int i = 0; i < block.length() - 1; ++i) {
            const CharAttributes ours = charAt(*document, block.position() + i);
            // Both halves of a surrogate pair carry the character's attributes.
            EXPECT_EQ(theirs.western[size_t(i)], ours) << "character " << i << " (Western properties)";
            EXPECT_EQ(theirs.asian[size_t(i)], ours) << "character " << i << " (Asian properties)";
        }
    }
}

} // namespace
