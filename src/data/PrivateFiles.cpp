#include "data/PrivateFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace PrivateFiles {

namespace {

#ifdef Q_OS_UNIX
// Creates the folders missing on the way to `path`, each 0700; folders that
// exist already are not touched.
bool makeMissing(const QString& path) {
    const QFileInfo info(path);
    if (info.exists())
        return info.isDir();
    if (!makeMissing(info.absolutePath()))
        return false;
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0)
        return errno == EEXIST && QFileInfo(path).isDir();
    // An odd umask could take even the owner's rights away.
    return ::chmod(name.constData(), 0700) == 0;
}
#endif

} // namespace

void restrictNewFiles() {
#ifdef Q_OS_UNIX
    ::umask(::umask(077) | 077);
#endif
}

bool makeFolder(const QString& folder) {
    const QString path = QFileInfo(folder).absoluteFilePath();
#ifdef Q_OS_UNIX
    if (!makeMissing(path))
        return false;
    struct stat st {};
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    // Only the others' rights go: the owner's are left as they were set.
    if ((st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
        ::chmod(name.constData(), st.st_mode & 07700);
    return true;
#else
    return QDir().mkpath(path);
#endif
}

bool createEmpty(const QString& file) {
#ifdef Q_OS_UNIX
    const int fd =
        ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
#else
    QFile f(file);
    return f.open(QIODevice::NewOnly);
#endif
}

bool restrict(const QString& file) {
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return errno == ENOENT;
    if ((st.st_mode & 077) == 0 || !S_ISREG(st.st_mode))
        return true;
    // A file made read-only on purpose stays so; only the others' rights go.
    return ::chmod(QFile::encodeName(file).constData(), st.st_mode & 07700) == 0;
#else
    Q_UNUSED(file);
    return true;
#endif
}

void restrictDatabase(const QString& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        restrict(path + QLatin1String(suffix));
}

} // namespace PrivateFiles
