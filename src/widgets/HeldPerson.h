#pragma once

// The person a window was opened for (a pop-up of the records window, the pledge window, the child
// registry), held by their "Indiv ID Num", not by the row the shared people table stands on: the
// window's rows follow a one-row cursor of that person alone, so that they stay that person's
// whatever the shared table does meanwhile (a refused write re-reads it, and it then stands on a
// housemate). When the person is found gone (deleted at another workstation), the window says so
// once, under its caption and naming them, gives up what was being typed for them and closes:
// nothing typed or pressed next is stored on anyone.

#include "platform/ui/WriteRoad.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QDialog;

namespace qel::db {
class Connection;
class Dataset;
class Table;
} // namespace qel::db

namespace qel::widgets {

class HeldPerson : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeldPerson)

public:
    // The saved person `people` stands on now, for `window` (nobody when it stands on none). The
    // window owns it and ends it before its own parts go: the rows linked then re-read, and the
    // window's handlers of them run.
    HeldPerson(QDialog& window, qel::db::Table& people);
    // Person `indivId`, for a window opened by number.
    HeldPerson(QDialog& window, qel::db::Connection& connection, qint32 indivId);
    // The rows linked to the person go back to their earlier masters.
    ~HeldPerson() override;

    bool IsHeld() const { return indivId_.has_value(); }
    qint32 IndivID() const { return indivId_.value_or(0); }
    // As the windows title them: "Goes By" (else "First Name") and "Last Name".
    const QString& Name() const { return name_; }
    // The window found them gone and is closing.
    bool Gone() const { return gone_; }

    // `rows`, a detail of the people by "Indiv ID Num", shows the held person's rows until this
    // ends; then its earlier master comes back. A row of theirs found deleted at another
    // workstation (as the person's delete takes their rows) ends the window's entry once the person
    // is found gone too.
    void LinkRows(qel::db::Table& rows);
    // Whether the person is on file, read now; one found gone ends the window's entry, said by name.
    // For a change the store's rules would let through for a person gone (a delete of their rows).
    bool StillOnFile();
    // A row of theirs found deleted at another workstation by a key typed in the window (a bound
    // box): true when they went with it, said by name once (the window's entry ends, or had ended);
    // false when the row went alone, for the box to say.
    bool TellsRowGone();
    // The window shows the shared people table's row itself (a box bound to it): a key refused
    // there because the person is gone (the refusal says so), or the table moved off them, ends
    // the window's entry.
    void WatchSharedRow();

    // Runs a write of the held person's rows, `rows` being the table typed in (given up when the
    // person is gone). A write refused because they are gone ends the window's entry; another
    // refusal is said under the window's caption. True when it went through.
    bool Write(const std::function<void()>& write, qel::db::Table* rows = nullptr);
    // The same as the write road of a grid or navigator over `rows`.
    qel::ui::WriteRoad Road(qel::db::Table* rows);

private:
    // Opens the one-row cursor of person `indivId`, whom `name` names (empty: as stored).
    void hold(qint32 indivId, const QString& name);
    // Whether they are on file now. Throws when that cannot be read.
    bool onFile() const;
    // A row linked to them was found deleted: once that was said, whether they went with it.
    void followRowGone();
    // What is typed for them given up (`rows` and the rows linked), said once unless the finding
    // was said already, the window closed.
    void endEntry(qel::db::Table* rows, bool say);

    QDialog& window_;
    QPointer<qel::db::Table> people_; // the shared table the person was chosen on, if any
    std::optional<qint32> indivId_;
    QString name_;
    std::unique_ptr<qel::db::Table> row_;
    bool gone_ = false;
    struct Linked {
        QPointer<qel::db::Table> rows;
        QPointer<qel::db::Dataset> master;
        QString masterField;
        QString detailField;
    };
    QList<Linked> linked_;
};

} // namespace qel::widgets
