// What the reader passes over, or reads in part: the fallback characters after \uN, the {\*
// destinations it does not know, the ANSI half of {\upr ...}.

#include "rtf/RtfReader.h"

#include <algorithm>

namespace tolva::rtf {

// The fallback of \uN: a brace ends it, a \'hh or control word counts one, text one per byte.
bool Reader::consumeSkipped(Token &token)
{
    switch (token.kind) {
    case Token::GroupOpen:
    case Token::GroupClose:
    case Token::End:
        m_skipCount = 0;
        return false;
    case Token::Text: {
        const size_t n = std::min(size_t(m_skipCount), token.text.size());
        m_skipCount -= int(n);
        if (n == token.text.size())
            return true;
        token.text.remove_prefix(n);
        return false;
    }
    default:
        --m_skipCount;
        return true;
    }
}

// After {\*: a field instruction and a picture's groups are read, any other destination skipped
// with its group.
bool Reader::consumeStarred(const Token &token)
{
    m_starred = false;
    if (token.kind == Token::Word) {
        const Keyword keyword = lookupKeyword(token.text).keyword;
        if (keyword == Keyword::FieldInstruction || keyword == Keyword::ShapePicture
            || keyword == Keyword::PictureProperties || keyword == Keyword::ShapeInstructions
            || keyword == Keyword::ListTable || keyword == Keyword::ListOverrideTable
            || keyword == Keyword::OldList || keyword == Keyword::StyleSheet || keyword == Keyword::PictureFile)
            return false;
    }
    if (token.kind == Token::GroupClose) {
        closeGroup();
        return true;
    }
    if (token.kind == Token::GroupOpen)
        m_tokenizer.skipGroup();
    skipGroup();
    return true;
}

// A part of {\upr ...} is read only when it is {\*\ud ...}; the other part, the same text in
// the ANSI code page, is skipped with its braces.
bool Reader::consumePairedPart(const Token &token, bool groupStart)
{
    Group &g = top();
    if (g.paired == Paired::Part && groupStart && token.kind == Token::Symbol && token.symbol == '*') {
        g.paired = Paired::StarredPart;
        return true;
    }
    const bool unicodePart = g.paired == Paired::StarredPart && token.kind == Token::Word
                             && lookupKeyword(token.text).keyword == Keyword::UnicodePart;
    g.paired = Paired::None;
    if (unicodePart)
        return true;
    if (token.kind == Token::GroupClose) {
        closeGroup();
    } else {
        if (token.kind == Token::GroupOpen)
            m_tokenizer.skipGroup();
        skipGroup();
    }
    return true;
}

} // namespace tolva::rtf
