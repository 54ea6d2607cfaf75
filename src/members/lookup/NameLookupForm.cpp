#include "members/lookup/NameLookupForm.h"

#include "core/schema/SchemaCatalogue.h"
#include "platform/ui/ErrorBox.h"
#include "widgets/ChosenOwnerRows.h"
#include "widgets/SearchingList.h"
#include "platform/ui/ModalShow.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qel::members {

using namespace qel::core;
using namespace qel::widgets;

NameLookupForm::NameLookupForm(qel::db::Connection& connection, const QString& tableName, const QString& indexName,
                               const QString& searchCaption, QWidget* parent)
    : QDialog(parent), connection_(connection),
      table_(std::make_unique<qel::db::Table>(connection, *schema::findTable(tableName)))
{
    table_->setIndexName(indexName);
    searchList_ = new SearchingList(searchCaption, this);
    connect(searchList_->NamesList(), &DatasetGrid::chosen, this,
            [this] { qel::ui::runShowingErrors(windowTitle(), [this] { NamesListDblClick(); }); });

    buttons_ = new QVBoxLayout;
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(searchList_, 1);
    layout->addLayout(buttons_);
}

NameLookupForm::~NameLookupForm() = default;

QPushButton* NameLookupForm::AddButton(const char* name, const QString& text)
{
    QPushButton* button = qel::ui::namedButton(this, QString::fromLatin1(name), text);
    buttons_->addWidget(button);
    return button;
}

void NameLookupForm::AddButtonGap()
{
    buttons_->addSpacing(12);
}

int NameLookupForm::Execute(const qel::db::Filter& filter)
{
    try {
        table_->setFilter(filter);
        table_->setFiltered(!filter.isEmpty());
        if (!table_->isOpen())
            table_->open();
    } catch (const qel::db::Error& e) {
        qel::ui::showError(windowTitle(), e);
        return QDialog::Rejected;
    }
    const int result = qel::ui::showModal(*this);
    table_->close();
    table_->setFiltered(false);
    table_->setFilter({});
    hide();
    return result;
}

void NameLookupForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    qel::ui::runShowingErrors(windowTitle(), [this] { FormActivate(); });
}

void NameLookupForm::FormActivate()
{
    ChosenByDoubleClick = false;
    PrepareActivation();
    if (table_->isOpen()) {
        if (RememberedID() == -1) {
            table_->first();
        } else {
            searchList_->ClearSearch();
            // A row that no longer exists leaves the cursor on the first row; the step follows anyway.
            table_->locate({KeyField()}, {RememberedID()});
            table_->next();
        }
    }
    searchList_->FocusSearch();
}

std::optional<qint32> NameLookupForm::CurrentID(const QString& field) const
{
    if (!table_->isOpen() || table_->isEmpty())
        return std::nullopt;
    return qint32(table_->fieldByName(field).asInteger());
}

void NameLookupForm::Reposition(bool locate)
{
    searchList_->ClearSearch();
    if (locate && table_->isOpen())
        table_->locate({KeyField()}, {RememberedID()});
    searchList_->FocusSearch();
}

void NameLookupForm::CallButtonClick()
{
    // Nothing to choose in an empty list: the window ends as cancelled.
    if (!CurrentID(KeyField())) {
        reject();
        return;
    }
    // A text that matches nobody highlights no one: Enter calls no one, says so, and the text
    // stays to mend.
    if (searchList_->MatchesNobody()) {
        qel::ui::prompts().refusal(windowTitle(),
                                   QStringLiteral("No one in the list is chosen for \"%1\", so no one is called.\r"
                                                  "Mend the name, or pick one in the list.")
                                       .arg(searchList_->SearchEdit()->text().trimmed()));
        return;
    }
    // One deleted at another workstation since the list was read is said now, and the list read
    // again: no window opens for them, nor for whoever took their place in it.
    if (!widgets::ChosenOnFile(*searchList_))
        return;
    TakeCurrentRow();
    accept();
}

void NameLookupForm::NamesListDblClick()
{
    if (!CurrentID(KeyField()) || !widgets::ChosenOnFile(*searchList_))
        return;
    TakeCurrentRow();
    ChosenByDoubleClick = true;
    done(QDialog::Rejected);
}

void NameLookupForm::done(int result)
{
    if (ChosenByDoubleClick)
        result = QDialog::Accepted;
    else if (result == QDialog::Rejected)
        searchList_->ClearSearch();
    QDialog::done(result);
}

} // namespace qel::members
