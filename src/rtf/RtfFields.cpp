/*
 * Extracts the link target of an RTF HYPERLINK field instruction. fieldWords splits the
 * instruction into words and keeps each quoted argument whole. hyperlinkAddress takes the first
 * plain word after HYPERLINK as the address and skips switches together with their arguments. It
 * appends the \l argument after '#' and returns empty text unless linkRefusal accepts the result.
 */
#include "rtf/RtfFields.h"

#include "model/LinkAddress.h"

#include <vector>

namespace tolva::rtf {

namespace {

bool isBlank(QChar c)
{
    // A no-break space separates words too, alongside the ASCII blanks.
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == QChar(0xA0);
}

struct FieldWord {
    QString text;
    bool isSwitch = false; // \l, \o ...: unquoted and starting with a backslash
};

// The instruction's words: a quoted argument is one word, its \\ and \" stand for \ and ".
std::vector<FieldWord> fieldWords(QStringView text)
{
    std::vector<FieldWord> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isBlank(text.at(i)))
            ++i;
        if (i >= text.size())
            break;
        QString word;
        if (text.at(i) == u'"') {
            for (++i; i < text.size() && text.at(i) != u'"'; ++i) {
                if (text.at(i) == u'\\' && i + 1 < text.size() && (text.at(i + 1) == u'\\' || text.at(i + 1) == u'"'))
                    ++i;
                word += text.at(i);
            }
            // When the quote was never closed, this moves i past the end and the outer loop stops.
            ++i; // the closing quote
            words.push_back({word, false});
            continue;
        }
        // An unquoted word also ends at a quote, so HYPERLINK"x" gives the two words HYPERLINK and
        // x.
        for (; i < text.size() && !isBlank(text.at(i)) && text.at(i) != u'"'; ++i)
            word += text.at(i);
        // Only unquoted words can be switches; a quoted "\l" is an ordinary argument.
        words.push_back({word, word.startsWith(u'\\')});
    }
    return words;
}

} // namespace

QString hyperlinkAddress(QStringView instruction)
{
    const std::vector<FieldWord> words = fieldWords(instruction);
    if (words.empty() || words.front().text.compare(u"HYPERLINK", Qt::CaseInsensitive) != 0)
        return {};
    QString address;
    QString place;
    bool addressSeen = false;
    // For HYPERLINK "page.html" \l "top" this gives page.html#top, and \l "top" alone gives #top.
    // A second plain word is ignored.
    for (size_t i = 1; i < words.size(); ++i) {
        const FieldWord &word = words[i];
        if (word.isSwitch) {
            // \l, \o and \t take an argument; \m, \n and \h do not.
            const QString name = word.text.toLower();
            if (name == u"\\l" || name == u"\\o" || name == u"\\t") {
                if (name == u"\\l" && i + 1 < words.size())
                    place = words[i + 1].text;
                // Skips the switch's argument; a \o or \t at the very end simply ends the loop.
                ++i;
            }
        } else if (!addressSeen) {
            address = word.text;
            addressSeen = true;
        }
    }
    if (!place.isEmpty()) {
        address += u'#';
        address += place;
    }
    // A refused address returns the same empty text as a field that is not a hyperlink.
    if (linkRefusal(address) != LinkRefusal::None)
        return {};
    return address;
}

} // namespace tolva::rtf
