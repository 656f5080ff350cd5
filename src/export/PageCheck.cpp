/*
 * Finds what in a document will hurt a page's readers. Walk goes once over the paragraphs and
 * their fragments, reading each character format's facts lazily through FactsTable. On the way it
 * records low-contrast and undescribed-picture findings, and the link runs and picture places it
 * meets. checkPage then checks those links against files beside the saved document and weighs the
 * pictures, asking PictureWeights before making any. It adds the heading and title findings and
 * sorts everything by start, so the page's own findings at -1 come first.
 */
#include "export/PageCheck.h"

#include "document/Document.h"
#include "export/ColorToHtml.h"
#include "export/LinkTarget.h"
#include "export/PageCheckTexts.h"
#include "export/Utf8Styles.h"
#include "export/WebPicture.h"
#include "model/ColorContrast.h"
#include "model/HtmlSize.h"
#include "model/ParagraphAttributes.h"
#include "model/Picture.h"
#include "model/SiteAddress.h"

#include <QFileInfo>
#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

namespace tolva::html {

namespace {

// The colour a browser gives a link whose text has no colour of its own.
constexpr int kLinkBlue = 0xEE0000; // #0000EE

// What the check needs of one character format, read once per format of the document.
struct FormatFacts {
    // Set for a picture's format; visit then checks the picture and skips the contrast test.
    std::optional<Picture> picture;
    QString link;
    int shownColor = kBlack;
    double ratio = 21;        // of the shown colour against the page colour
    double ownPixels = 0;     // the size a browser shows it in where the page writes one; 0: inherited
    bool bold = false;
};

// The size a browser shows a heading's own text in (h1 to h3 at 2, 1.5 and 1.17 times 16 pixels).
double inheritedPixels(ParagraphKind kind)
{
    switch (kind) {
    case ParagraphKind::Heading1: return 32;
    case ParagraphKind::Heading2: return 24;
    case ParagraphKind::Heading3: return 18.72;
    case ParagraphKind::Body: break;
    }
    return 16;
}

// Holds the facts of each format of the document by its index in allFormats, made on first use, so
// a format that no fragment uses is never read.
class FactsTable {
public:
    FactsTable(const QTextDocument &text, const QFont &base, int backColor)
        : m_formats(text.allFormats()), m_base(base), m_back(backColor), m_facts(size_t(m_formats.size()))
    {
    }

    const FormatFacts &at(int index)
    {
        // vector::at throws for an index outside the table, which is sized once to the document's
        // format list.
        std::optional<FormatFacts> &slot = m_facts.at(size_t(index));
        if (!slot)
            slot = make(m_formats.at(index));
        return *slot;
    }

private:
    FormatFacts make(const QTextFormat &format) const
    {
        FormatFacts facts;
        facts.picture = pictureOf(format);
        const CharAttributes a = attributesOf(format.toCharFormat(), m_base);
        facts.link = a.link;
        // Black is written as no colour at all, so a link shows in the browser's link colour.
        facts.shownColor = !a.link.isEmpty() && a.color == kBlack ? kLinkBlue : a.color;
        facts.ratio = contrastRatio(facts.shownColor, m_back);
        // A size of 10 leaves ownPixels at 0, so the paragraph's inherited size is used; other
        // sizes count only when legacyFontSize gives a step above 0.
        if (a.size != 10) {
            if (const int step = legacyFontSize(htmlSizeText(a.size)); step > 0)
                facts.ownPixels = browserPixelsOfHtmlSize(step);
        }
        facts.bold = a.bold;
        return facts;
    }

    QList<QTextFormat> m_formats;
    QFont m_base;
    int m_back;
    // One slot per format, empty until at() fills it; the vector is never resized, so references
    // that at() returns stay valid.
    std::vector<std::optional<FormatFacts>> m_facts;
};

// One link over [from, to) in document positions; adjacent fragments with the same address are
// merged into one run.
struct LinkRun {
    QString address;
    int from;
    int to;
};

// A picture and the position of the character that stands for it.
struct PictureAt {
    Picture picture;
    int position;
};

// False for an empty text or one made only of blanks, so a run of spaces alone starts no contrast
// finding.
bool showsText(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return !c.isSpace(); });
}

// In one pass over the text, records the findings it can judge alone and gathers what the later
// link, picture and heading checks need; run() must finish before its public members are read.
class Walk {
public:
    // m_facts is built from m_text and m_back, which are declared before it and so are already
    // set.
    Walk(const document::Document &document)
        : m_text(document.text()), m_back(document.BackColor()), m_facts(m_text, document.Font(), m_back)
    {
    }

    void run()
    {
        for (QTextBlock block = m_text.begin(); block.isValid(); block = block.next()) {
            const ParagraphAttributes paragraph = paragraphAttributesOf(block);
            if (paragraph.isHeading())
                noteHeading(block, paragraph);
            for (auto it = block.begin(); !it.atEnd(); ++it)
                visit(it.fragment(), paragraph.kind, block.position());
        }
    }

    std::vector<CheckItem> items;
    std::vector<LinkRun> links;
    std::vector<PictureAt> pictures;
    // The first heading paragraph, where the fix for a missing level-one heading is applied.
    std::optional<QTextBlock> firstHeading;
    bool levelOne = false;

private:
    void noteHeading(const QTextBlock &block, const ParagraphAttributes &paragraph)
    {
        if (!firstHeading)
            firstHeading = block;
        levelOne = levelOne || paragraph.kind == ParagraphKind::Heading1;
    }

    void visit(const QTextFragment &fragment, ParagraphKind kind, int paragraphStart)
    {
        const FormatFacts &facts = m_facts.at(fragment.charFormatIndex());
        const int from = fragment.position();
        const int to = from + fragment.length();
        if (!facts.link.isEmpty()) {
            // A fragment that starts where the last run ends, with the same address, extends that
            // run: "ab" bold then "cd" plain on one link give one run [0, 4).
            if (!links.empty() && links.back().to == from && links.back().address == facts.link)
                links.back().to = to;
            else
                links.push_back({facts.link, from, to});
        }
        if (facts.picture) {
            // One picture fragment can hold several object characters of the same format; each is
            // checked and counted at its own position.
            for (int at = from; at < to; ++at) {
                if (facts.picture->alt.trimmed().isEmpty())
                    items.push_back({CheckKind::NoDescription, noDescriptionText(), at, at + 1, CheckFix::Describe, {}});
                pictures.push_back({*facts.picture, at});
            }
            return;
        }
        // Any heading counts as bold for the large-text test; body text with no size of its own is
        // 16 pixels.
        const double pixels = facts.ownPixels > 0 ? facts.ownPixels : inheritedPixels(kind);
        const double needed = neededContrast(isLargeText(pixels, facts.bold || kind != ParagraphKind::Body));
        if (facts.ratio >= needed)
            return;
        // Runs in a row in one colour are one finding, also over the mark between two paragraphs.
        if (m_low && m_lowColor == facts.shownColor) {
            int &end = items[*m_low].to;
            // Continues when this run starts where the finding ends, or one position later at a
            // paragraph's start, past the block separator. A 5-character paragraph at 0 ends at 5,
            // and the next starts at 6. Blank runs are joined here too, before the showsText test.
            if (end == from || (end + 1 == from && from == paragraphStart)) {
                end = to;
                return;
            }
        }
        const QString shown = fragment.text();
        // A blank run that continues nothing is dropped and does not become m_low, so the next run
        // is still compared with the finding before it.
        if (!showsText(shown))
            return;
        items.push_back({CheckKind::LowContrast, lowContrastText(shown, facts.shownColor, m_back, facts.ratio, needed),
                         from, to, CheckFix::None, {}});
        m_low = items.size() - 1;
        m_lowColor = facts.shownColor;
    }

    const QTextDocument &m_text;
    int m_back;
    FactsTable m_facts;
    std::optional<size_t> m_low; // the last low-contrast finding, which the next run may continue
    int m_lowColor = -1;
};

// Judges each link run by where its address leads. A site without a scheme gets a finding with the
// https fix. A file link in an unsaved document (empty path) cannot be looked for. A file link in
// a saved one gets a finding only when the file is not in the document's folder. Other addresses
// get none.
void checkLinks(const std::vector<LinkRun> &links, const QString &documentPath, std::vector<CheckItem> &items)
{
    const QString folder = documentPath.isEmpty() ? QString() : QFileInfo(documentPath).absolutePath();
    QHash<QString, bool> there; // one look per file, however many links lead to it
    for (const LinkRun &link : links) {
        const LinkTarget target = linkTarget(link.address);
        if (target.kind == LinkTarget::SiteWithoutScheme) {
            items.push_back({CheckKind::LinkWithoutSite, linkWithoutSiteText(link.address, target.value), link.from,
                             link.to, CheckFix::LinkToSite, link.address});
        } else if (target.kind == LinkTarget::FileBeside && folder.isEmpty()) {
            items.push_back({CheckKind::LinkNotChecked, linkNotCheckedText(link.address), link.from, link.to,
                             CheckFix::None, link.address});
        } else if (target.kind == LinkTarget::FileBeside) {
            // Looks each distinct decoded path up once, then reuses the stored answer.
            auto found = there.find(target.value);
            if (found == there.end())
                found = there.insert(target.value, fileBesideExists(folder, target.value));
            if (!*found)
                items.push_back({CheckKind::MissingPage, missingPageText(link.address), link.from, link.to,
                                 CheckFix::None, link.address});
        }
    }
}

// Only pictures whose page copy may be over the limit are made as the page makes them (on every
// core); each picture once, however often it stands in the text.
void checkPictureSizes(const std::vector<PictureAt> &pictures, PictureWeights *known, std::vector<CheckItem> &items)
{
    using Key = std::tuple<const char *, qsizetype, int, int>;
    // Maps a picture, keyed by the address and length of its byte data and its shown size, to its
    // place in unique, so copies that share one byte buffer are weighed once.
    std::map<Key, size_t> seen;
    std::vector<Picture> unique;
    // indexOf[i] is the place in unique of pictures[i].
    std::vector<size_t> indexOf;
    indexOf.reserve(pictures.size());
    for (const PictureAt &at : pictures) {
        const Key key{at.picture.bytes.constData(), at.picture.bytes.size(), at.picture.shown.width(),
                      at.picture.shown.height()};
        const auto [entry, added] = seen.try_emplace(key, unique.size());
        if (added)
            unique.push_back(at.picture);
        indexOf.push_back(entry->second);
    }
    std::vector<qsizetype> sizes(unique.size(), 0);
    std::vector<Picture> toMake;
    std::vector<size_t> madeFor;
    for (size_t i = 0; i < unique.size(); ++i) {
        // A bound at or under the limit settles it, since the file cannot be large; otherwise
        // known is asked, and only when that fails is the picture made.
        const std::optional<qsizetype> bound = webPictureSizeBound(unique[i]);
        if (bound && *bound <= kLargePictureBytes) {
            sizes[i] = *bound;
        } else if (const std::optional<qsizetype> weight = known ? known->find(unique[i]) : std::nullopt) {
            sizes[i] = *weight;
        } else {
            toMake.push_back(unique[i]);
            madeFor.push_back(i);
        }
    }
    // All the still-unknown pictures are made in one call; made[i] belongs to toMake[i] and to
    // unique[madeFor[i]].
    const std::vector<QByteArray> made = webPictureFiles(toMake);
    for (size_t i = 0; i < made.size(); ++i) {
        sizes[madeFor[i]] = made[i].size();
        if (known)
            known->add(toMake[i], made[i].size());
    }
    // Each place of a large picture gets its own finding, one character wide.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const qsizetype size = sizes[indexOf[i]];
        if (size > kLargePictureBytes)
            items.push_back({CheckKind::LargePicture, largePictureText(size), pictures[i].position,
                             pictures[i].position + 1, CheckFix::None, {}});
    }
}

} // namespace

std::optional<qsizetype> PictureWeights::find(const Picture &picture) const
{
    const auto found = m_known.find(keyOf(picture));
    return found == m_known.end() ? std::nullopt : std::optional<qsizetype>(found->second);
}

void PictureWeights::add(const Picture &picture, qsizetype bytes)
{
    m_known[keyOf(picture)] = bytes;
}

// Unlike the key inside one check, this one hashes the bytes, so equal pictures in different
// buffers, or in a later check of the same document, meet the same entry; it also holds the
// picture's kind.
PictureWeights::Key PictureWeights::keyOf(const Picture &picture)
{
    return {qHash(picture.bytes), picture.bytes.size(), int(picture.kind), picture.shown.width(),
            picture.shown.height()};
}

std::vector<CheckItem> checkPage(const document::Document &document, PictureWeights *known)
{
    Walk walk(document);
    walk.run();
    std::vector<CheckItem> items = std::move(walk.items);
    checkLinks(walk.links, document.DocPath(), items);
    checkPictureSizes(walk.pictures, known, items);
    // The finding spans the first heading paragraph without its separator: a block at 10 of length
    // 8 gives [10, 17).
    if (walk.firstHeading && !walk.levelOne) {
        const QTextBlock &block = *walk.firstHeading;
        items.push_back({CheckKind::NoLevelOneHeading, noLevelOneHeadingText(), block.position(),
                         block.position() + block.length() - 1, CheckFix::MakeLevelOne, {}});
    }
    if (document.PageTitle().trimmed().isEmpty())
        items.push_back({CheckKind::NoTitle, noTitleText(), -1, -1, CheckFix::GiveTitle, {}});
    // stable_sort keeps findings with the same start in the order added: the walk's, then links,
    // pictures, heading and title. The title finding at -1 sorts before all others.
    std::stable_sort(items.begin(), items.end(),
                     [](const CheckItem &a, const CheckItem &b) { return a.from < b.from; });
    return items;
}

} // namespace tolva::html
