/*
 * Builds the result in one pass of `QXmlStreamReader` over the whole file. Font faces, named
 * styles with their parents and the paragraph default style are collected as they appear. Then
 * each `text:p` or `text:h` opens an entry in `m_paragraphs`, and its text runs pass through
 * `append`, which resolves the innermost span's style over the paragraph's and repeats the
 * resulting attributes per character. Styles must come before the body, since resolution uses only
 * what has been read so far.
 */
#pragma once

// Reads back what LibreOffice writes as a flat OpenDocument text (.fodt): each paragraph's text,
// alignment and, per character, the document model's attributes, with styles resolved through
// their parents. Only what the interop tests compare; test code, not a general reader.

#include "model/CharModel.h"

#include <QHash>
#include <QXmlStreamReader>
#include <vector>

namespace tolva::testing {

// `western` and `asian` each get one entry per `QChar` appended to `text`, so an index into `text`
// also indexes both vectors.
struct OdtParagraph {
    QString text;
    int alignment = AlignLeft;
    std::vector<CharAttributes> western; // per character, from the Western properties
    std::vector<CharAttributes> asian;   // and from the Asian ones (faces, sizes, bold, italic)
};

class FlatOdt {
public:
    bool read(const QByteArray &xml);
    const std::vector<OdtParagraph> &paragraphs() const { return m_paragraphs; }

private:
    // `properties` merges the text and paragraph property elements of one style into a single
    // hash. `parent` may be empty or name a style never read; either ends the chain in `resolve`.
    struct Style {
        QString parent;
        QHash<QString, QString> properties; // text and paragraph properties, by attribute name
    };
    using Properties = QHash<QString, QString>;

    // Starts from the paragraph defaults and follows parents for at most 32 links, which stops a
    // style cycle. It then applies the chain farthest ancestor first, so nearer styles win: for T1
    // → P → Standard, Standard is applied, then P, then T1. An empty or unknown name gives the
    // defaults alone.
    Properties resolve(const QString &name) const
    {
        Properties merged = m_defaults;
        std::vector<const Style *> chain;
        for (QString at = name; !at.isEmpty() && chain.size() < 32;) {
            const auto found = m_styles.constFind(at);
            if (found == m_styles.constEnd())
                break;
            chain.push_back(&*found);
            at = found->parent;
        }
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
            for (auto p = (*it)->properties.constBegin(); p != (*it)->properties.constEnd(); ++p)
                merged.insert(p.key(), p.value());
        return merged;
    }

    // Weight, style, face and size use the Asian attribute names when `asian` is set; underline,
    // strike and colour are shared. A weight of "bold" or a number of 600 or more is bold: "700"
    // is, "500" and "normal" (`toInt` gives 0) are not.
    CharAttributes attributes(const Properties &p, bool asian) const
    {
        auto pick = [&](const char *western, const char *asianName) {
            return p.value(QString::fromLatin1(asian ? asianName : western));
        };
        CharAttributes a;
        const QString weight = pick("fo:font-weight", "style:font-weight-asian");
        a.bold = weight == u"bold" || weight.toInt() >= 600;
        a.italic = pick("fo:font-style", "style:font-style-asian") == u"italic";
        const QString underline = p.value(QStringLiteral("style:text-underline-style"));
        a.underline = !underline.isEmpty() && underline != u"none";
        const QString strike = p.value(QStringLiteral("style:text-line-through-style"));
        a.strike = !strike.isEmpty() && strike != u"none";
        const QString color = p.value(QStringLiteral("fo:color"));
        // Colours not written as '#rrggbb' leave the colour as `CharAttributes` defaults it.
        if (color.startsWith(u'#'))
            a.color = valueFromColor(QColor(color));
        const QString font = pick("style:font-name", "style:font-name-asian");
        // Maps a face's style name to the family read from `style:font-face`; an unknown name is
        // kept as it is.
        a.face = m_fontFamilies.value(font, font);
        QString size = pick("fo:font-size", "style:font-size-asian");
        // "12pt" becomes 12. A missing size becomes an empty string and so 0.
        size.chop(2); // "pt"
        a.size = size.toDouble();
        return a;
    }

    // Layers the span's resolved properties over the paragraph's. With no span, both resolve the
    // same style and nothing changes.
    void append(OdtParagraph &paragraph, const QString &text, const QString &spanStyle, const QString &paragraphStyle)
    {
        const Properties p = resolve(spanStyle.isEmpty() ? paragraphStyle : spanStyle);
        Properties merged = resolve(paragraphStyle);
        for (auto it = p.constBegin(); it != p.constEnd(); ++it)
            merged.insert(it.key(), it.value());
        const CharAttributes western = attributes(merged, false);
        const CharAttributes asian = attributes(merged, true);
        for (QChar c : text) {
            paragraph.text += c;
            paragraph.western.push_back(western);
            paragraph.asian.push_back(asian);
        }
    }

    QHash<QString, Style> m_styles;
    Properties m_defaults;
    QHash<QString, QString> m_fontFamilies;
    std::vector<OdtParagraph> m_paragraphs;
};

// `styleName` is set only inside `style:style`, `inDefault` only inside the paragraph default
// style. `spans` is a stack with the innermost span at the back. `paragraph` is null outside a
// paragraph, so text between paragraphs is dropped.
inline bool FlatOdt::read(const QByteArray &xml)
{
    QXmlStreamReader reader(xml);
    QString styleName;
    bool inDefault = false;
    std::vector<QString> spans;
    QString paragraphStyle;
    OdtParagraph *paragraph = nullptr;
    while (!reader.atEnd()) {
        reader.readNext();
        const QString name = reader.qualifiedName().toString();
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.isStartElement()) {
            if (name == u"style:font-face") {
                QString family = attributes.value(QLatin1String("svg:font-family")).toString();
                // Strips the quotes around a family such as 'Noto Sans'.
                family.remove(u'\'');
                m_fontFamilies.insert(attributes.value(QLatin1String("style:name")).toString(), family);
            } else if (name == u"style:style") {
                styleName = attributes.value(QLatin1String("style:name")).toString();
                // Creates the entry even when the style has no properties, so `resolve` can still
                // pass through it to its parent.
                m_styles[styleName].parent = attributes.value(QLatin1String("style:parent-style-name")).toString();
            } else if (name == u"style:default-style") {
                // Only the paragraph family's defaults are kept; other families' properties fall
                // through both branches below.
                inDefault = attributes.value(QLatin1String("style:family")) == u"paragraph";
            } else if (name == u"style:text-properties" || name == u"style:paragraph-properties") {
                for (const QXmlStreamAttribute &a : attributes) {
                    if (inDefault)
                        m_defaults.insert(a.qualifiedName().toString(), a.value().toString());
                    else if (!styleName.isEmpty())
                        m_styles[styleName].properties.insert(a.qualifiedName().toString(), a.value().toString());
                }
            } else if (name == u"text:p" || name == u"text:h") {
                m_paragraphs.emplace_back();
                paragraph = &m_paragraphs.back();
                paragraphStyle = attributes.value(QLatin1String("text:style-name")).toString();
                // Resolved when the paragraph opens: "center" is centred, "end" or "right" is
                // right, anything else (start, justify, none) is left.
                const QString align = resolve(paragraphStyle).value(QStringLiteral("fo:text-align"));
                paragraph->alignment = align == u"center" ? AlignCenter : (align == u"end" || align == u"right") ? AlignRight : AlignLeft;
            } else if (name == u"text:span") {
                spans.push_back(attributes.value(QLatin1String("text:style-name")).toString());
            } else if (paragraph && (name == u"text:s" || name == u"text:tab")) {
                // `text:s` with c="3" gives three spaces; a missing or zero count gives one.
                const int count = name == u"text:tab" ? 1 : std::max(1, attributes.value(QLatin1String("text:c")).toInt());
                append(*paragraph, QString(count, name == u"text:tab" ? u'\t' : u' '), spans.empty() ? QString() : spans.back(), paragraphStyle);
            }
        } else if (reader.isEndElement()) {
            if (name == u"style:style")
                styleName.clear();
            else if (name == u"style:default-style")
                inDefault = false;
            else if (name == u"text:span" && !spans.empty())
                spans.pop_back();
            else if (name == u"text:p" || name == u"text:h")
                paragraph = nullptr;
        } else if (reader.isCharacters() && paragraph) {
            append(*paragraph, reader.text().toString(), spans.empty() ? QString() : spans.back(), paragraphStyle);
        }
    }
    // On an XML error, paragraphs read before it stay in `m_paragraphs`.
    return !reader.hasError();
}

} // namespace tolva::testing
