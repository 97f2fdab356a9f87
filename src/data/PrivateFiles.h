#pragma once

#include <QString>

// The shop's files hold customers, sales and the login hash: they are the
// owner's alone (files 0600, folders 0700), whatever the umask.
namespace PrivateFiles {

// Files and folders this process makes from now on are its owner's alone,
// also those Qt writes itself (the settings file): the umask is narrowed to
// 077. For the program's start; the functions below need no such umask.
void restrictNewFiles();

// Makes `folder` with any missing parents (new ones 0700) and takes the
// group's and others' rights from `folder` itself. False when it cannot be made.
bool makeFolder(const QString& folder);

// Creates `file` empty with mode 0600; false when it exists or cannot be made.
bool createEmpty(const QString& file);

// Takes the group's and others' rights from an existing file (a file of mode
// 0644 becomes 0600); true when it is missing or already private.
bool restrict(const QString& file);

// The database file and the journal files SQLite keeps beside it.
void restrictDatabase(const QString& path);

} // namespace PrivateFiles
