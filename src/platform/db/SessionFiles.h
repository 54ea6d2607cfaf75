#pragma once

// Who has a local set open. A table's lock file tells that it is held, never by whom; so a
// connection that holds a table of a local set shared (every program with the set open holds its
// household table so) also keeps a session file in the data folder, "Session <workstation>
// <process>-<start>-<n>.lck" (<start> drawn at random as the program starts), holding its program
// and workstation as the server names a session ("QEL2009 on desk-2"), under an flock of its own for
// as long as it holds a table there. A start never waits for that flock nor takes a file that is
// already there: it tries another name. The flock says
// whether the program is still there, across workstations as far as the table locks themselves
// reach: a session file whose flock anyone can take was left by a program that is gone (a crash),
// and the next look removes it. The names end in ".lck", so a backup leaves them out as it leaves
// the lock files.

#include <QString>
#include <QStringList>

#include <memory>

namespace qel::db {

class SessionFile;

// The session file of `owner` (a connection) in `dataFolder`, naming `program` ("QEL2009 on
// desk-2"): made by the first call and removed when the last holder lets go. Null when the folder
// takes no file (one its user may only read).
std::shared_ptr<SessionFile> keepSessionFile(const void* owner, const QString& dataFolder, const QString& program);

// The programs whose session files in `dataFolder` are held, but for the one of `owner`; each
// name once, on one line, sorted.
QStringList otherSessions(const void* owner, const QString& dataFolder);

} // namespace qel::db
