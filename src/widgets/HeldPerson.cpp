#include "widgets/HeldPerson.h"

#include "core/rules/RuleMessages.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Select.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>

namespace qel::widgets {

using qel::core::schema::IndivIdField;
using qel::db::Table;

HeldPerson::HeldPerson(QDialog& window, Table& people) : window_(window), people_(&people)
{
    row_ = std::make_unique<Table>(people.connection(), *core::schema::findTable(core::schema::PersonTable));
    if (people.isOpen() && people.hasRecord() && !people.value(IndivIdField).isNull())
        hold(qint32(people.value(IndivIdField).toLongLong()), core::ShownPersonName(people));
}

HeldPerson::HeldPerson(QDialog& window, qel::db::Connection& connection, qint32 indivId) : window_(window)
{
    row_ = std::make_unique<Table>(connection, *core::schema::findTable(core::schema::PersonTable));
    hold(indivId, QString());
}

void HeldPerson::hold(qint32 indivId, const QString& name)
{
    row_->setObjectName(QStringLiteral("tbHeldPerson"));
    indivId_ = indivId;
    name_ = name;
    row_->setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
    row_->setRange({indivId}, {indivId});
    qel::ui::runShowingErrors(window_.windowTitle(), [this] { row_->open(); });
    if (!row_->isOpen() || !row_->hasRecord()) {
        // Deleted at another workstation before the window opened: it opens on no one.
        if (name_.isEmpty())
            name_ = QStringLiteral("Person %1").arg(indivId);
        QMetaObject::invokeMethod(this, [this] { endEntry(nullptr, true); }, Qt::QueuedConnection);
        return;
    }
    if (name_.isEmpty())
        name_ = core::ShownPersonName(*row_);
    // A write refused for them re-reads every cursor, and theirs then holds no row: whoever wrote
    // has said why by then, and the window ends once that is done.
    for (const auto reread : {&Table::afterScroll, &Table::rowsReset})
        connect(row_.get(), reread, this, [this] {
            if (!row_->isOpen() || row_->hasRecord())
                return;
            QMetaObject::invokeMethod(this, [this] { endEntry(nullptr, false); }, Qt::QueuedConnection);
        });
}

HeldPerson::~HeldPerson()
{
    for (const Linked& link : std::as_const(linked_)) {
        if (!link.rows)
            continue;
        try {
            // Still typed for them only when the window found them gone: it can go nowhere else.
            if (link.rows->isOpen() && link.rows->isEditing())
                link.rows->cancel();
            if (link.master)
                link.rows->setMasterLink(*link.master, link.masterField, link.detailField);
            else
                link.rows->removeMasterLink();
        } catch (const qel::db::Error& e) {
            qel::db::logError(e); // the window is gone; the next window that uses the rows links them
        }
    }
}

void HeldPerson::LinkRows(Table& rows)
{
    Linked earlier{&rows, nullptr, {}, {}};
    if (const auto link = rows.masterLink())
        earlier = {&rows, link->master, link->masterField, link->detailField};
    linked_ << earlier;
    rows.setMasterLink(*row_, IndivIdField);
    connect(&rows, &Table::rowGone, this, [this] {
        QMetaObject::invokeMethod(this, &HeldPerson::followRowGone, Qt::QueuedConnection);
    });
}

void HeldPerson::followRowGone()
{
    // Whoever found the row gone says so first: once that box is closed, whether the person went
    // with the row is read.
    if (QWidget* box = QApplication::activeModalWidget(); box && box != &window_) {
        connect(box, &QObject::destroyed, this,
                [this] { QMetaObject::invokeMethod(this, &HeldPerson::followRowGone, Qt::QueuedConnection); });
        return;
    }
    StillOnFile();
}

bool HeldPerson::onFile() const
{
    // Read apart from their row's cursor, whose linked rows a re-read would read again too.
    qel::db::Select person(row_->connection(), core::schema::PersonTable);
    person.column(IndivIdField).where(qel::db::Filter::where(IndivIdField, qel::db::Op::Equal, IndivID()));
    return person.exec().next();
}

bool HeldPerson::StillOnFile()
{
    if (gone_ || !IsHeld())
        return false;
    bool there = false;
    qel::ui::runShowingErrors(window_.windowTitle(), [this, &there] { there = onFile(); });
    if (!there)
        endEntry(nullptr, true);
    return there;
}

bool HeldPerson::TellsRowGone()
{
    return IsHeld() && (gone_ || !StillOnFile());
}

void HeldPerson::WatchSharedRow()
{
    Table* const people = people_;
    if (!people)
        return;
    const auto standsOnThem = [this, people] {
        return people->isOpen() && people->hasRecord() && people->value(IndivIdField).toLongLong() == IndivID();
    };
    // The refusal of the key names them already.
    connect(people, &Table::rowGone, this, [this, standsOnThem] {
        if (standsOnThem())
            endEntry(nullptr, false);
    });
    // Re-read after a write refused for them, it stands on someone else now.
    for (const auto moved : {&Table::afterScroll, &Table::rowsReset})
        connect(people, moved, this, [this, standsOnThem] {
            if (IsHeld() && !standsOnThem())
                endEntry(nullptr, false);
        });
}

bool HeldPerson::Write(const std::function<void()>& write, Table* rows)
{
    if (gone_ || !IsHeld())
        return false;
    if (!row_->isOpen() || !row_->hasRecord()) {
        // A re-read found them gone before this write: it goes nowhere.
        endEntry(rows, true);
        return false;
    }
    bool ownerGone = false;
    const bool stored = qel::ui::runShowingErrors(window_.windowTitle(), [&] {
        try {
            write();
        } catch (const qel::core::OwnerGoneError&) {
            ownerGone = true;
        } catch (const qel::db::RowGoneError&) {
            // A row of theirs that went with them (their delete takes their rows) is their going.
            if (onFile())
                throw;
            ownerGone = true;
        }
    });
    if (ownerGone)
        endEntry(rows, true);
    return stored && !ownerGone;
}

qel::ui::WriteRoad HeldPerson::Road(Table* rows)
{
    return [this, rows = QPointer<Table>(rows)](const std::function<void()>& write) { return Write(write, rows); };
}

void HeldPerson::endEntry(Table* rows, bool say)
{
    if (gone_)
        return;
    gone_ = true;
    // Typed for someone no longer on file, it can be stored for no one.
    QList<QPointer<Table>> typed{rows};
    for (const Linked& link : std::as_const(linked_))
        typed << link.rows;
    qel::ui::runShowingErrors(window_.windowTitle(), [&typed] {
        for (const QPointer<Table>& table : std::as_const(typed))
            if (table && table->isOpen() && table->isEditing())
                table->cancel();
    });
    window_.setEnabled(false);
    if (say)
        qel::ui::prompts().refusal(window_.windowTitle(), core::NoLongerOnFileMessage(name_));
    QMetaObject::invokeMethod(
        &window_, [window = QPointer<QDialog>(&window_)] {
            if (window)
                window->reject();
        },
        Qt::QueuedConnection);
}

} // namespace qel::widgets
