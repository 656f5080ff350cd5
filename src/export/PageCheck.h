#pragma once

// The page check: what in the document will hurt the page's readers, each finding with its place
// in the text and, where one press can put it right, the fix. Nothing here changes the document;
// the window that lists the findings applies a fix when the user asks for it.

#include "model/Picture.h"

#include <QString>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace tolva::document {
class Document;
}

namespace tolva::html {

enum class CheckKind {
    NoTitle,           // the page has no title
    NoDescription,     // a picture without a description
    LowContrast,       // text too close to the page colour to read
    LinkWithoutSite,   // "www.example.org": a relative link where a site was meant
    MissingPage,       // a relative link to a file not beside the document
    LinkNotChecked,    // a relative link of a document never saved: no folder to look in yet
    LargePicture,      // a picture whose file on the page is over kLargePictureBytes
    NoLevelOneHeading, // headings, but none of level one
};

enum class CheckFix {
    None,
    LinkToSite,  // the link's address with "https://" before it
    Describe,    // asks for the picture's description
    GiveTitle,   // asks for the page title
    MakeLevelOne // the first heading becomes a heading of level one
};

struct CheckItem {
    CheckKind kind;
    QString text; // what is wrong and why it matters, for the user
    // The place in the document's text (QTextDocument positions, [from, to)); -1 for the page.
    int from = -1;
    int to = -1;
    CheckFix fix = CheckFix::None;
    QString address; // a link's address as the document holds it
};

// Over this a picture's file keeps phone readers waiting.
inline constexpr qsizetype kLargePictureBytes = qsizetype(1024) * 1024;

// The size of the page's file of each picture that had to be made to learn it, kept by whoever
// checks the same document again (the check's window), so that no picture is made twice. A
// picture is known by its bytes (their hash and length), its kind and its shown size.
class PictureWeights {
public:
    std::optional<qsizetype> find(const Picture &picture) const;
    void add(const Picture &picture, qsizetype bytes);

private:
    using Key = std::tuple<size_t, qsizetype, int, int, int>;
    static Key keyOf(const Picture &picture);
    std::map<Key, qsizetype> m_known;
};

// The findings in the order a reader meets them: the page's own first, then by place. One walk
// over the text; only pictures that may be large are made as the page makes them (or looked up
// in known, which learns the ones made).
std::vector<CheckItem> checkPage(const document::Document &document, PictureWeights *known = nullptr);

} // namespace tolva::html
