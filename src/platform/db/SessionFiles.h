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
//
// A connection makes its file once and keeps it until it closes: between its tables the file stays
// with its flock let go, naming no one, so that opening a table again takes the flock back rather
// than making a file (a file in a shared folder costs round trips). A look in between takes it for
// one left behind and removes it, as it may: the next hold finds it gone and makes a new one.

#include <QString>
#include <QStringList>

#include <memory>
#include <utility>

namespace qel::db {

class SessionFile;

// A hold on a session file: its flock stands while any hold of it does.
class SessionHold {
public:
    explicit SessionHold(std::shared_ptr<SessionFile> file) : file_(std::move(file)) {}
    ~SessionHold();
    SessionHold(const SessionHold&) = delete;
    SessionHold& operator=(const SessionHold&) = delete;

private:
    std::shared_ptr<SessionFile> file_;
};

// A hold on the session file of `owner` (a connection) in `dataFolder`, naming `program` ("QEL2009
// on desk-2"): the file is made by the first hold, or again when a look removed it. Null when the
// folder takes no file (one its user may only read).
std::unique_ptr<SessionHold> keepSessionFile(const void* owner, const QString& dataFolder, const QString& program);

// Removes the session files `owner` keeps (as it closes); a file still held goes with its last hold.
void dropSessionFiles(const void* owner);

// The programs whose session files in `dataFolder` are held, but for the one of `owner`; each
// name once, on one line, sorted.
QStringList otherSessions(const void* owner, const QString& dataFolder);

} // namespace qel::db
