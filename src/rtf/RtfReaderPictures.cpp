// Pictures: a {\pict ...} group becomes one picture character where it stands, in the character
// format in force there. Word writes a picture twice, {\*\shppict{\pict ...}} for itself and
// {\nonshppict{\pict ...}} (a metafile) for older readers: the first is read, the second skipped.
// A floating picture is a shape whose pib property holds the \pict: it is read where the shape
// is anchored, and the shape's copy for older readers ({\shprslt ...}) and its text box skipped.

#include "rtf/RtfReader.h"

namespace tolva::rtf {

namespace {

// A description is one line of text: tabs become blanks, line ends and control characters go.
QString oneLine(QString text)
{
    text.replace(u'\t', u' ');
    text.removeIf([](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x20 || u == 0x7F || u == 0x2028 || u == 0x2029;
    });
    return text;
}

} // namespace

void Reader::handlePictureWord(const KeywordInfo &info, const Token &token)
{
    Group &g = top();
    switch (info.keyword) {
    case Keyword::Shape:
    case Keyword::Picture:
        if (m_stack.size() <= 1 || m_extraDepth > 0) {
            // The document's own group, or one too deep to be kept: it cannot hold the picture's state.
            if (m_stack.size() > 1 || m_extraDepth > 0)
                skipGroup();
            break;
        }
        if (info.keyword == Keyword::Shape) {
            g.destination = Destination::Shape;
            break;
        }
        // A shape's picture is the value of its pib property; the name is gone once the
        // picture's own properties are read.
        m_shapePicture = g.destination == Destination::PropertyValue && m_propertyName.trimmed() == u"pib";
        g.destination = Destination::Picture;
        m_picture = PictureGroup();
        updateLeadBytes();
        break;
    case Keyword::PictureSource:
        if (g.destination == Destination::Picture)
            m_picture.setSource(PictureSource(info.flag));
        break;
    case Keyword::PictureNumber:
        if (g.destination == Destination::Picture && token.hasParameter)
            m_picture.setWord(PictureWord(info.flag), token.parameter);
        break;
    case Keyword::PictureProperties:
        if (g.destination == Destination::Picture)
            g.destination = Destination::PictureProperties;
        break;
    case Keyword::PictureFile:
        // Only a group of its own inside the picture's: the group it opens is the picture's otherwise.
        if (g.destination == Destination::Picture && m_stack.size() >= 2
            && m_stack[m_stack.size() - 2].destination == Destination::Picture) {
            g.destination = Destination::PictureFile;
            m_pictureFile.clear();
        }
        break;
    case Keyword::PropertyName:
        if (g.destination == Destination::PictureProperties || g.destination == Destination::Shape) {
            g.destination = Destination::PropertyName;
            m_propertyName.clear();
            updateLeadBytes();
        }
        break;
    case Keyword::PropertyValue:
        if (g.destination == Destination::PictureProperties || g.destination == Destination::Shape) {
            g.destination = Destination::PropertyValue;
            m_propertyValue.clear();
            updateLeadBytes();
        }
        break;
    default: // \shppict, \shpinst: their \pict is read where it stands
        break;
    }
}

// Called for a group that closes with a destination of its own.
void Reader::endDestinationOf(const Group &closing)
{
    if (closing.destination == Destination::PropertyValue) {
        if (m_propertyName.trimmed() == u"wzDescription")
            m_picture.setDescription(oneLine(m_propertyValue));
    } else if (closing.destination == Destination::PictureFile) {
        if (m_pictureLookup)
            m_picture.setBytes(m_pictureLookup(m_pictureFile));
        m_pictureFile.clear();
    } else if (closing.destination == Destination::Picture) {
        const Destination outer = m_stack.size() >= 2 ? m_stack[m_stack.size() - 2].destination : Destination::Body;
        const bool shapes = outer == Destination::PropertyValue && m_shapePicture;
        if ((outer == Destination::Body || shapes) && !closing.chars.hidden)
            emitPicture();
        m_picture = PictureGroup();
    }
}

void Reader::emitPicture()
{
    std::optional<Picture> picture = m_picture.take();
    if (!picture)
        return; // unknown, unreadable or beyond the limits: skipped, the text around it kept
    if (m_pendingHigh)
        emitText(QStringView());
    int id = 0;
    const QTextCharFormat &format = currentFormat(&id);
    m_builder.appendPicture(pictureFormat(*picture, format), id, format);
}

} // namespace tolva::rtf
