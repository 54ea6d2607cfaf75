#include "widgets/HeldPerson.h"

#include "core/rules/RuleMessages.h"
#include "core/rules/StoreRules.h"
#include "core/schema/CommonNames.h"
#include "core/schema/SchemaCatalogue.h"
#include "platform/db/Table.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/Prompts.h"

#include <QDialog>

namespace qel::widgets {

using qel::core::schema::IndivIdField;
using qel::db::Table;

HeldPerson::HeldPerson(QDialog& window, Table& people) : window_(window), people_(people)
{
    row_ = std::make_unique<Table>(people.connection(), *core::schema::findTable(core::schema::PersonTable));
    row_->setObjectName(QStringLiteral("tbHeldPerson"));
    if (!people.isOpen() || !people.hasRecord() || people.value(IndivIdField).isNull())
        return;
    indivId_ = qint32(people.value(IndivIdField).toLongLong());
    name_ = core::ShownPersonName(people);
    row_->setIndexName(QStringLiteral("INDIV ID NUM ORDER"));
    row_->setRange({*indivId_}, {*indivId_});
    qel::ui::runShowingErrors(window.windowTitle(), [this] { row_->open(); });
    if (!row_->isOpen() || !row_->hasRecord()) {
        // Deleted at another workstation before the window opened: it opens on no one.
        QMetaObject::invokeMethod(this, [this] { endEntry(nullptr, true); }, Qt::QueuedConnection);
        return;
    }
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
}

void HeldPerson::WatchSharedRow()
{
    const auto standsOnThem = [this] {
        return people_.isOpen() && people_.hasRecord() && people_.value(IndivIdField).toLongLong() == IndivID();
    };
    // The refusal of the key names them already.
    connect(&people_, &Table::rowGone, this, [this, standsOnThem] {
        if (standsOnThem())
            endEntry(nullptr, false);
    });
    // Re-read after a write refused for them, it stands on someone else now.
    for (const auto moved : {&Table::afterScroll, &Table::rowsReset})
        connect(&people_, moved, this, [this, standsOnThem] {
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
