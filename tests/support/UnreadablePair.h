#pragma once

// Pairs whose halves are there but cannot be read, made with real files: a rich text file past
// the reading budget, one in place of which stands a folder, and files without read permission.
// Permission only stops a reader that is not root; tests running as root read such files as
// another user (AsOtherUser).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <sys/stat.h>
#include <unistd.h>

namespace tolva::testing {

enum class Unreadable { RichTextTooLarge, RichTextIsAFolder, RichTextNoPermission, HeaderNoPermission };

inline const char *nameOf(Unreadable fault)
{
    switch (fault) {
    case Unreadable::RichTextTooLarge: return "RichTextTooLarge";
    case Unreadable::RichTextIsAFolder: return "RichTextIsAFolder";
    case Unreadable::RichTextNoPermission: return "RichTextNoPermission";
    case Unreadable::HeaderNoPermission: return "HeaderNoPermission";
    }
    return "";
}

inline bool needsOtherUser(Unreadable fault)
{
    return fault == Unreadable::RichTextNoPermission || fault == Unreadable::HeaderNoPermission;
}

// Writes stem.tvd and stem.tolva in folder with the fault; false when it could not be made.
inline bool makeUnreadablePair(const QString &folder, const QString &stem, Unreadable fault)
{
    const QString header = folder + u'/' + stem + QStringLiteral(".tvd");
    const QString richText = folder + u'/' + stem + QStringLiteral(".tolva");
    QFile headerFile(header);
    if (!headerFile.open(QIODevice::WriteOnly) || headerFile.write(" 255 \r\nB title\r\n") < 0)
        return false;
    headerFile.close();
    if (fault == Unreadable::RichTextIsAFolder)
        return QDir().mkdir(richText);
    QFile richTextFile(richText);
    if (!richTextFile.open(QIODevice::WriteOnly))
        return false;
    if (fault == Unreadable::RichTextTooLarge) {
        // 12.5 million characters, past the budget of 12 million.
        richTextFile.write("{\\rtf1\\ansi ");
        const QByteArray line(1000, 'a');
        for (int i = 0; i < 12500; ++i)
            richTextFile.write(line);
        richTextFile.write("}");
    } else {
        richTextFile.write("{\\rtf1\\ansi B text}");
    }
    richTextFile.close();
    const QString withoutPermission = fault == Unreadable::HeaderNoPermission ? header : richText;
    if (needsOtherUser(fault))
        return ::chmod(QFile::encodeName(folder).constData(), 0755) == 0
            && ::chmod(QFile::encodeName(withoutPermission).constData(), 0) == 0;
    return true;
}

// While it lives, this process acts as "nobody" (uid 65534) when it runs as root, so that
// permissions apply to it.
class AsOtherUser {
public:
    AsOtherUser() : m_wasRoot(::geteuid() == 0)
    {
        if (m_wasRoot)
            m_changed = ::setegid(65534) == 0 && ::seteuid(65534) == 0;
    }
    ~AsOtherUser()
    {
        if (m_changed) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
        }
    }
    AsOtherUser(const AsOtherUser &) = delete;
    AsOtherUser &operator=(const AsOtherUser &) = delete;

    // Whether permissions now stop this process.
    bool applies() const { return !m_wasRoot || m_changed; }

private:
    bool m_wasRoot;
    bool m_changed = false;
};

} // namespace tolva::testing
