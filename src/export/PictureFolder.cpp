#include "export/PictureFolder.h"

#include "export/PagePictures.h"
#include "export/WebPicture.h"
#include "text/ReplacingFile.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolva::html {

namespace {

QByteArray encoded(const QString &path)
{
    return QFile::encodeName(path);
}

// A picture the export writes, or the temporary of one that a killed export left.
bool isOurName(const QString &name)
{
    static const QRegularExpression ours(
        QStringLiteral(R"(^(image[1-9][0-9]*\.(png|jpg)|\.image[1-9][0-9]*\.(png|jpg)\.tolva-saving)$)"));
    return ours.match(name).hasMatch();
}

// The names in a folder, each with whether it is a regular file (not a link); false when the
// folder cannot be read.
template <typename Visit>
bool eachEntry(const QString &folder, Visit visit)
{
    DIR *dir = ::opendir(encoded(folder).constData());
    if (!dir)
        return false;
    errno = 0;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        struct stat st {};
        const bool regular = ::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode);
        visit(QFile::decodeName(name), regular);
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    return complete;
}

} // namespace

PictureFolder::PictureFolder(const QString &pagePath)
    : m_folder(picturesFolderOf(pagePath))
    , m_temporary(text::ReplacingFile::temporaryPathOf(m_folder))
    , m_aside(m_temporary + QStringLiteral("-old"))
{
}

PictureFolder::~PictureFolder()
{
    if (m_made && !m_swapped)
        removeOurs(m_temporary);
}

PictureFolder::State PictureFolder::stateOf(const QString &folder)
{
    struct stat st {};
    if (::lstat(encoded(folder).constData(), &st) != 0)
        return errno == ENOENT ? State::Missing : State::Unknown;
    if (!S_ISDIR(st.st_mode))
        return State::Foreign;
    bool ours = true;
    const bool read = eachEntry(folder, [&ours](const QString &name, bool regular) { ours = ours && regular && isOurName(name); });
    return read && ours ? State::Ours : State::Foreign;
}

int PictureFolder::removeOurs(const QString &folder)
{
    int error = 0;
    eachEntry(folder, [&folder, &error](const QString &name, bool regular) {
        if (regular && isOurName(name) && ::unlink(encoded(folder + u'/' + name).constData()) != 0 && error == 0)
            error = errno;
    });
    // The folder stays when anything else came in meanwhile.
    if (::rmdir(encoded(folder).constData()) != 0 && error == 0 && errno != ENOENT)
        error = errno;
    return error;
}

bool PictureFolder::fail(const QString &path, int error)
{
    if (m_failure.succeeded())
        m_failure = FileFailure::ofSystemError(path, FileFailure::Reason::CannotWrite, error);
    return false;
}

bool PictureFolder::makeTemporary()
{
    // What a killed export left, when it is ours.
    for (const QString &left : {m_temporary, m_aside}) {
        switch (stateOf(left)) {
        case State::Missing: break;
        case State::Ours:
            // One that cannot be removed is named with the system's reason, not as in the way later.
            if (const int error = removeOurs(left); error != 0)
                return fail(left, error);
            break;
        case State::Foreign: return fail(left, ENOTEMPTY);
        case State::Unknown: return fail(left, errno);
        }
    }
    if (::mkdir(encoded(m_temporary).constData(), 0777) != 0)
        return fail(m_temporary, errno);
    m_made = true;
    return true;
}

bool PictureFolder::write(const QTextDocument &document)
{
    if (failed())
        return false;
    const std::vector<Picture> pictures = picturesOf(document);
    m_old = stateOf(m_folder);
    const int unknownBecause = errno;
    // The old pictures go once the page is in place: a folder they cannot be removed from is
    // found now, before anything changes.
    if (m_old == State::Ours && ::faccessat(AT_FDCWD, encoded(m_folder).constData(), W_OK | X_OK, AT_EACCESS) != 0)
        return fail(m_folder, errno);
    if (pictures.empty()) {
        m_removeOld = m_old == State::Ours;
        return true;
    }
    if (m_old == State::Unknown) // a name too long, a folder not searchable: the real reason
        return fail(m_folder, unknownBecause);
    if (m_old == State::Foreign)
        return fail(m_folder, ENOTEMPTY);
    if (!makeTemporary())
        return false;
    const std::vector<QByteArray> files = webPictureFiles(pictures);
    for (size_t i = 0; i < pictures.size(); ++i) {
        const QString path = m_temporary + u'/' + pictureFileName(int(i) + 1, pictures[i].kind);
        const QByteArray &bytes = files[i];
        if (bytes.isEmpty())
            return fail(path, EIO);
        if (const FileResult written = text::replaceFile(path, bytes); written.failed()) {
            m_failure = written;
            return false;
        }
    }
    m_written = true;
    return true;
}

bool PictureFolder::swapIn()
{
    if (failed())
        return false;
    if (!m_written)
        return true;
    const bool swapped = m_old == State::Missing
        ? ::rename(encoded(m_temporary).constData(), encoded(m_folder).constData()) == 0
        : exchangeFolders(m_temporary, m_folder, m_aside);
    if (!swapped)
        return fail(m_folder, errno);
    m_swapped = true;
    return true;
}

void PictureFolder::swapBack()
{
    if (!m_swapped)
        return;
    const bool back = m_old == State::Missing
        ? ::rename(encoded(m_folder).constData(), encoded(m_temporary).constData()) == 0
        : exchangeFolders(m_temporary, m_folder, m_aside);
    m_swapped = !back;
}

void PictureFolder::finish()
{
    if (m_swapped && m_old == State::Ours)
        removeOurs(m_temporary); // the old pictures
    if (m_removeOld)
        removeOurs(m_folder);
    m_made = false;
}

bool exchangeFolders(const QString &a, const QString &b, const QString &aside, bool atomic)
{
    const QByteArray first = encoded(a);
    const QByteArray second = encoded(b);
    const QByteArray third = encoded(aside);
    if (atomic) {
        if (::renameat2(AT_FDCWD, first.constData(), AT_FDCWD, second.constData(), RENAME_EXCHANGE) == 0)
            return true;
        if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return false;
    }
    if (::rename(second.constData(), third.constData()) != 0)
        return false;
    if (::rename(first.constData(), second.constData()) != 0) {
        const int error = errno;
        ::rename(third.constData(), second.constData());
        errno = error;
        return false;
    }
    if (::rename(third.constData(), first.constData()) != 0) {
        const int error = errno;
        ::rename(second.constData(), first.constData());
        ::rename(third.constData(), second.constData());
        errno = error;
        return false;
    }
    return true;
}

} // namespace tolva::html
