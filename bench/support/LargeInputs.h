#pragma once

// The shapes of input the large-input benchmarks compare, each as the RTF bytes of a file:
//   mixed             the generated document of the other benchmarks (a format change every ~8
//                     characters, a paragraph every ~60): the reference
//   one-paragraph     the characters as one paragraph of plain words, one format
//   one-word          the characters as one paragraph without a blank (nowhere to wrap a line)
//   empty-paragraphs  that many empty paragraphs, one bare \\par each

#include "RandomDocument.h"
#include "rtf/Rtf.h"

#include <QByteArray>
#include <QTextDocument>
#include <string>

namespace tolva::bench {

inline const char *const kLargeShapes[] = {"mixed", "one-paragraph", "one-word", "empty-paragraphs"};

inline QByteArray largeInput(const std::string &shape, int characters)
{
    const QByteArray header = "{\\rtf1\\ansi\\ansicpg932\\deff0{\\fonttbl{\\f0\\fnil\\fcharset128 "
                              "\\'82\\'6c\\'82\\'72 \\'82\\'6f\\'83\\'53\\'83\\'56\\'83\\'62\\'83\\'4e;}}\r\n\\f0\\fs18 ";
    if (shape == "one-paragraph" || shape == "one-word") {
        QByteArray rtf = header;
        static const char words[] = "lorem ipsum dolor sit amet consectetur adipiscing elit sed do eiusmod ";
        for (int i = 0; i < characters; ++i)
            rtf += shape == "one-word" ? 'x' : words[i % (sizeof(words) - 1)];
        return rtf + "\\par\r\n}";
    }
    if (shape == "empty-paragraphs") {
        QByteArray rtf = header;
        rtf.reserve(header.size() + qsizetype(characters) * 4 + 4);
        for (int i = 0; i < characters; ++i)
            rtf += "\\par"; // the fewest bytes a paragraph can take: the most paragraphs a file can hold

        return rtf + "}";
    }
    QTextDocument document;
    QFont base(defaultFaceName());
    base.setPointSizeF(9);
    document.setDefaultFont(base);
    tolva::testing::fillRandomDocument(document, {.characters = characters, .seed = 2024});
    return rtf::write(document);
}

} // namespace tolva::bench
