#pragma once

// One start tag of HTML read from text and written back, for passes that rewrite a few attributes
// of pasted HTML and copy everything else as it came. Names are kept in lower case; attribute
// values as written (character references stay as they are).

#include <QString>
#include <QStringView>
#include <vector>

namespace tolva {

struct HtmlAttribute {
    QString name;
    QString value;
    bool hasValue = false;
};

struct HtmlTag {
    QString name;
    std::vector<HtmlAttribute> attributes;
    bool selfClosing = false;

    const QString *value(QStringView attributeName) const;
    void setValue(const QString &attributeName, const QString &text);
    void remove(QStringView attributeName);
};

// Reads the start tag that begins at `open` (a '<'); returns the position after its '>', or -1
// when no start tag begins there.
qsizetype readStartTag(QStringView html, qsizetype open, HtmlTag &tag);

// The tag as text; values in double quotes.
QString startTagText(const HtmlTag &tag);

// The element name at the start of the text after "<" or "</", in lower case.
QString tagName(QStringView text);

bool isVoidElement(QStringView name);
// Elements whose content is text up to their end tag (no markup inside).
bool isRawTextElement(QStringView name);

} // namespace tolva
