// Real files from other programs (tests/rtf/corpus, each NAME.rtf beside NAME.txt, the text an
// independent reader extracts) and the inputs that once broke the reader (tests/rtf/regressions).

#include "RtfTestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace tolva;
using namespace tolva::testing;

namespace {

QString corpusDir()
{
    return QStringLiteral(TOLVA_SOURCE_DIR "/tests/rtf/corpus");
}

// Text compared without whitespace: the readers differ in where they put blanks and line ends,
// and the other reader separates table cells with '|' where we put a tab.
QString comparable(QString text)
{
    text.replace(QChar(0x00AD), u'-'); // an optional hyphen, shown as '-' by the other reader
    QString out;
    out.reserve(text.size());
    for (QChar c : std::as_const(text))
        if (!c.isSpace() && c != u'|')
            out += c;
    return out;
}

// Where the other reader reads differently by design: the text from this marker on is not ours.
// "encoding" holds a second document after the first one's closing brace, which we do not read.
QString expectedEnd(const QString &name)
{
    return name == u"encoding" ? QStringLiteral("Text2:") : QString();
}

// The other reader also prints a link's target after its text: ("https://...").
QString expectedText(const QString &name)
{
    QString text = QString::fromUtf8(readAll(corpusDir() + u'/' + name + QStringLiteral(".txt")));
    if (const QString end = expectedEnd(name); !end.isEmpty())
        text.truncate(text.indexOf(end));
    static const QRegularExpression target(QStringLiteral("\\(\"[^\"]*\"\\)"));
    text.remove(target);
    return comparable(text);
}

class CorpusFile : public ::testing::TestWithParam<QString> {};

} // namespace

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << text.toStdString();
}
QT_END_NAMESPACE

namespace {

TEST_P(CorpusFile, ReadsTheSameTextAsAnIndependentReader)
{
    const QString name = GetParam();
    const auto document = load(readAll(corpusDir() + u'/' + name + QStringLiteral(".rtf")));
    ASSERT_TRUE(document);
    const QString ours = comparable(plainText(*document));
    const QString expected = expectedText(name);
    if (ours != expected) {
        qsizetype at = 0;
        while (at < ours.size() && at < expected.size() && ours[at] == expected[at])
            ++at;
        FAIL() << "first difference at " << at << "\n ours:     " << ours.mid(at - 20, 80).toStdString()
               << "\n expected: " << expected.mid(at - 20, 80).toStdString();
    }
}

QStringList corpusNames()
{
    QStringList names;
    for (const QString &file : QDir(corpusDir()).entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name))
        names << file.chopped(4);
    return names;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusFile, ::testing::ValuesIn(corpusNames()),
                         [](const auto &row) { return row.param.toStdString(); });

} // namespace
