#pragma once
// What the files the program keeps on disk share below the database: writing a file or a
// folder's entries to the disk, and the operating system's locks on a whole file.
#include <QString>

namespace melvork {

// Writes a file's contents, or with `folder` a folder's entries (a name made, renamed or
// removed in it), to the disk; false when that fails.
bool syncToDisk(const QString &path, bool folder = false);

// Sets an open-file-description lock on the whole file of `fd`: F_RDLCK (shared), F_WRLCK
// (exclusive) or F_UNLCK. The system drops it when the description is closed, however the
// program ends. Without `wait` a conflicting lock refuses at once; with it the call waits for
// that lock to go. False, with errno set, when refused.
bool setFileLock(int fd, short type, bool wait = false);
// Whether a lock of another open description (another program's, or another description of
// this one) is on any part of the file of `fd`.
bool fileLockedElsewhere(int fd);

} // namespace melvork
