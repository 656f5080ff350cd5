#include "export/PictureFolder.h"

#include "export/LinkHref.h"
#include "export/PagePictures.h"
#include "export/PictureManifest.h"
#include "export/WebPicture.h"
#include "text/ReplacingFile.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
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

bool isPictureName(const QString &name)
{
    static const QRegularExpression picture(QStringLiteral(R"(^image[1-9][0-9]*\.(png|jpg)$)"));
    return picture.match(name).hasMatch();
}

// A picture the export writes, its record, or the temporary of either that a killed export left.
bool isOurName(const QString &name)
{
    static const QRegularExpression temporary(
        QStringLiteral(R"(^(\.image[1-9][0-9]*\.(png|jpg)|\..tolva-pictures)\.tolva-saving$)"));
    return isPictureName(name) || name == PictureManifest::fileName() || temporary.match(name).hasMatch();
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

// Whether the file at path holds needle; read in blocks, so a page of any size costs little memory.
bool fileContains(const QString &path, const QByteArray &needle)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kBlock = 1 << 20;
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray block = file.read(kBlock);
        if (block.isEmpty())
            return false;
        const QByteArray window = carry + block;
        if (window.contains(needle))
            return true;
        carry = window.right(needle.size() - 1);
    }
    return false;
}

// The legacy temporaries of an earlier version's export, swept when ours.
QStringList legacyTemporaries(const QString &folder)
{
    const QString temporary = text::ReplacingFile::temporaryPathOf(folder);
    return {temporary, temporary + QStringLiteral("-old")};
}

} // namespace

PictureFolder::PictureFolder(const QString &pagePath, EditedPictures edited)
    : m_page(pagePath)
    , m_names{picturesFolderOf(pagePath), picturesFolderOf(pagePath) + u'2'}
    , m_edited(edited)
{
}

PictureFolder::~PictureFolder()
{
    if (m_made && !m_finished)
        removeOurs(m_names[size_t(m_target)]);
}

QString PictureFolder::folder() const
{
    return m_target < 0 ? QString() : m_names[size_t(m_target)];
}

PictureFolder::Found PictureFolder::look(const QString &folder)
{
    Found found;
    struct stat st {};
    if (::lstat(encoded(folder).constData(), &st) != 0) {
        found.state = errno == ENOENT ? State::Missing : State::Unknown;
        found.error = errno;
        return found;
    }
    if (!S_ISDIR(st.st_mode)) {
        found.state = State::Foreign;
        return found;
    }
    bool ours = true;
    const bool read = eachEntry(folder, [&](const QString &name, bool regular) {
        ours = ours && regular && isOurName(name);
        if (isPictureName(name))
            found.pictures << name;
    });
    found.state = read && ours ? State::Ours : State::Foreign;
    if (found.state == State::Ours) {
        if (const std::optional<PictureManifest> manifest = PictureManifest::read(folder))
            found.changed = manifest->changedIn(folder, found.pictures);
    }
    return found;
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

int PictureFolder::usedBy(const QString &page) const
{
    for (int i = 0; i < 2; ++i) {
        const QString href = fileHref(QFileInfo(m_names[size_t(i)]).fileName());
        if (fileContains(page, '"' + href.toUtf8() + "/image"))
            return i;
    }
    return -1;
}

QStringList PictureFolder::siblingPages() const
{
    const QFileInfo page(m_page);
    QString stem = QFileInfo(m_names[0]).fileName();
    stem.chop(QStringLiteral("_files").size());
    QStringList siblings;
    // Name filters ignore letter case; the stem must still match exactly.
    for (const QFileInfo &other : page.dir().entryInfoList({stem + QStringLiteral(".htm"), stem + QStringLiteral(".html")}, QDir::Files)) {
        if (other.fileName() != page.fileName() && picturesFolderOf(other.filePath()) == m_names[0])
            siblings << other.filePath();
    }
    return siblings;
}

bool PictureFolder::fail(const QString &path, int error)
{
    if (m_failure.succeeded())
        m_failure = FileFailure::ofSystemError(path, FileFailure::Reason::CannotWrite, error);
    return false;
}

bool PictureFolder::writeInto(const QString &folder, const QStringList &names, const std::vector<QByteArray> &files)
{
    if (::mkdir(encoded(folder).constData(), 0777) != 0)
        return fail(folder, errno);
    m_made = true;
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = folder + u'/' + names[i];
        const QByteArray &bytes = files[size_t(i)];
        if (bytes.isEmpty())
            return fail(path, EIO);
        if (const FileResult written = text::replaceFile(path, bytes); written.failed()) {
            m_failure = written;
            return false;
        }
    }
    if (const FileResult recorded = PictureManifest::write(folder, names, files); recorded.failed()) {
        m_failure = recorded;
        return false;
    }
    // The pictures' names in the folder, and the folder's in its parent, before a page names it.
    text::syncFolderOf(folder + QStringLiteral("/."));
    text::syncFolderOf(folder);
    return true;
}

bool PictureFolder::holdsExactly(int index, const QStringList &names, const std::vector<QByteArray> &files) const
{
    const Found &found = m_found[size_t(index)];
    if (found.state != State::Ours || !found.changed.isEmpty())
        return false;
    QStringList present = found.pictures;
    QStringList wanted = names;
    present.sort();
    wanted.sort();
    const std::optional<PictureManifest> manifest = PictureManifest::read(m_names[size_t(index)]);
    return present == wanted && manifest && manifest->holdsExactly(names, files);
}

bool PictureFolder::write(const QTextDocument &document)
{
    if (failed())
        return false;
    const std::vector<Picture> pictures = picturesOf(document);
    int used = usedBy(m_page);
    for (size_t i = 0; i < 2; ++i)
        m_found[i] = look(m_names[i]);
    for (const QString &sibling : siblingPages()) {
        if (const int index = usedBy(sibling); index >= 0)
            m_siblingUses[size_t(index)] = true;
    }
    if (used >= 0 && m_found[size_t(used)].state == State::Missing)
        used = -1;
    m_used = used;
    QStringList changed;
    const auto changedIn = [this, &changed](int index) {
        const QString folderName = QFileInfo(m_names[size_t(index)]).fileName();
        for (const QString &name : m_found[size_t(index)].changed)
            changed << folderName + u'/' + name;
    };
    if (used >= 0 && m_found[size_t(used)].state == State::Ours) {
        // The old pictures go once the new page is in place: a folder they cannot be removed from
        // is found now, before anything changes.
        if (::faccessat(AT_FDCWD, encoded(m_names[size_t(used)]).constData(), W_OK | X_OK, AT_EACCESS) != 0)
            return fail(m_names[size_t(used)], errno);
        changedIn(used);
    }

    QStringList names;
    std::vector<QByteArray> files;
    if (!pictures.empty()) {
        if (used >= 0) {
            const Found &old = m_found[size_t(used)];
            if (old.state == State::Unknown) // a folder not searchable: the real reason
                return fail(m_names[size_t(used)], old.error);
            if (old.state == State::Foreign)
                return fail(m_names[size_t(used)], ENOTEMPTY);
        }
        for (size_t i = 0; i < pictures.size(); ++i)
            names << pictureFileName(int(i) + 1, pictures[i].kind);
        files = webPictureFiles(pictures);
        // The same pictures: the folder stays as it is (also one the other page names).
        for (int i = 0; i < 2; ++i) {
            if (i == used || (m_siblingUses[size_t(i)] && m_found[size_t(i)].state == State::Ours)) {
                if (holdsExactly(i, names, files)) {
                    m_target = i;
                    return true;
                }
            }
        }
        // The name the page does not use; with no page naming either, a free one, so that a page
        // that cannot take its file leaves any folder there as it was.
        // A folder of the user's under the first name stops the page, as it always has.
        if (used >= 0)
            m_target = 1 - used;
        else if (m_siblingUses[0] || (m_found[0].state == State::Ours && m_found[1].state == State::Missing && !m_siblingUses[1]))
            m_target = 1;
        else
            m_target = 0;
        const Found &target = m_found[size_t(m_target)];
        if (target.state == State::Unknown)
            return fail(m_names[size_t(m_target)], target.error);
        if (target.state == State::Foreign)
            return fail(m_names[size_t(m_target)], ENOTEMPTY);
        if (target.state == State::Ours)
            changedIn(m_target);
    }
    if (!changed.isEmpty() && m_edited == EditedPictures::Refuse) {
        m_failure = FileFailure{QFileInfo(m_page).path(), FileFailure::Reason::ChangedSinceWritten, QString(), 0, changed};
        return false;
    }
    if (pictures.empty())
        return true;
    // No page uses the folder: what an export killed before its page left there goes.
    const QString &folder = m_names[size_t(m_target)];
    if (m_found[size_t(m_target)].state == State::Ours) {
        if (const int error = removeOurs(folder); error != 0)
            return fail(folder, error);
    }
    return writeInto(folder, names, files);
}

void PictureFolder::finish()
{
    m_finished = true;
    for (int i = 0; i < 2; ++i) {
        const Found &found = m_found[size_t(i)];
        if (i == m_target || found.state != State::Ours || m_siblingUses[size_t(i)])
            continue;
        // A folder no page uses that the user changed since is left to the user, unasked.
        if (i == m_used || found.changed.isEmpty() || m_edited == EditedPictures::Replace)
            removeOurs(m_names[size_t(i)]);
    }
    for (const QString &left : legacyTemporaries(m_names[0])) {
        if (look(left).state == State::Ours)
            removeOurs(left);
    }
}

} // namespace tolva::html
