/*
 * Shared body of the two picture-deletion windows, which differ only by their Kind: the household
 * or the person table of the TDM, the captions and the object names. FormActivate runs on the
 * first show. It saves the table's state in a TableStateGuard, sets the window's module code,
 * filters the table to rows that name a picture file, and follows row changes with showCurrent.
 * FormClose, reached from done or from the destructor, undoes those steps, and active_ keeps each
 * side from running twice. Deleting one clears the current row's file reference. Deleting all runs
 * a counted bulk update on the same filter.
 */
#include "maintenance/pictures/DeletePicturesForm.h"

#include "core/data/TDM.h"
#include "core/help/TUseHTMLHelp.h"
#include "core/rules/RecordRules.h"
#include "core/rules/RecordRulesNotifier.h"
#include "core/schema/CommonNames.h"
#include "maintenance/frame/BulkChange.h"
#include "members/pictures/PictureFile.h"
#include "members/pictures/PictureView.h"
#include "widgets/DatasetGrid.h"
#include "widgets/SearchingList.h"
#include "platform/db/Permissions.h"
#include "platform/db/TableStateGuard.h"
#include "platform/ui/ButtonRow.h"
#include "platform/ui/ErrorBox.h"
#include "platform/ui/NamedWidget.h"
#include "platform/ui/Prompts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qel::maintenance {

using namespace qel::widgets;
using namespace qel::members;
using qel::core::schema::PicFileField;

using qel::db::Filter;
using qel::db::Op;
using qel::db::Table;
using qel::ui::named;
using qel::ui::namedButton;

namespace {

Filter withPicture()
{
    // Rows whose picture file field is not empty. The filtered view and the bulk update both use
    // this, so they cover the same rows.
    return Filter::where(PicFileField, Op::IsNotEmpty);
}

} // namespace

// Only a reference to kind is kept, so the Kind passed in has to outlive the form.
DeletePicturesForm::DeletePicturesForm(qel::core::TDM& dm, const Kind& kind, QWidget* parent)
    : QDialog(parent)
    , dm_(dm)
    , kind_(kind)
{
    setObjectName(QString::fromLatin1(kind.objectName));
    setWindowTitle(QString::fromLatin1(kind.caption));
    Names = new SearchingList(QString::fromLatin1(kind.label), this);
    Names->NamesList()->setObjectName(QString::fromLatin1(kind.listName));
    Picture = named(new PictureView(this), kind.viewName);
    Picture->setMinimumSize(260, 300);
    DeleteOneButton = namedButton(this, QString::fromLatin1(kind.deleteOneName), QStringLiteral("Delete this picture"));
    DeleteAllButton = namedButton(this, QString::fromLatin1(kind.deleteAllName), QString::fromLatin1(kind.deleteAllText));
    Names->SetFollowers({Picture, DeleteOneButton});

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(DeleteOneButton);
    buttons->addWidget(DeleteAllButton);
    buttons->addStretch();
    qel::ui::addHelpAndClose(*this, *buttons, [context = kind.helpContext] { qel::core::ShowHelpContext(context); });
    auto* top = new QHBoxLayout;
    top->addWidget(Names, 1);
    top->addWidget(Picture, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    resize(640, 440);

    connect(DeleteOneButton, &QPushButton::clicked, this, [this] { DeleteOneClick(); });
    connect(DeleteAllButton, &QPushButton::clicked, this, [this] { DeleteAllClick(); });
    // The record rules show a row's picture under this window's module code when its file is there;
    // a row whose file is missing must not keep the picture of the row before.
    auto& rules = qel::core::RuleRequests();
    // Only the signal that matches this window's table is followed, so a picture found for the
    // other table never appears here.
    if (kind.family)
        connect(&rules, &qel::core::RecordRulesNotifier::FamilyPictureFound, this,
                [this](const QString& file) { Picture->ShowFile(file); });
    else
        connect(&rules, &qel::core::RecordRulesNotifier::IndividualPictureFound, this,
                [this](const QString& file) { Picture->ShowFile(file); });
}

DeletePicturesForm::~DeletePicturesForm()
{
    // FormClose does nothing once active_ is false, so running it from done and again from here
    // has no further effect.
    FormClose();
}

Table& DeletePicturesForm::table() const
{
    return kind_.family ? *dm_.tbFamilyInfo : *dm_.tbIndivInfo;
}

void DeletePicturesForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A later show of the same window does not filter the table a second time.
    if (!active_)
        FormActivate();
}

void DeletePicturesForm::done(int result)
{
    FormClose();
    QDialog::done(result);
}

void DeletePicturesForm::FormActivate()
{
    if (active_)
        return;
    Table& rows = table();
    // The guard is made before anything below changes the table. Resetting it in FormClose gives
    // back the filter, link, order and row it found.
    kept_ = std::make_unique<qel::db::TableStateGuard>(rows);
    // Off for a group that may not change the rows' pictures.
    const bool mayChange = qel::db::MayPost(rows.connection(), rows.definition().name, {qel::core::schema::PicFileField});
    for (QPushButton* deleting : {DeleteOneButton, DeleteAllButton})
        deleting->setEnabled(mayChange);
    // active_ is set before the table is opened. A failure while opening still leaves FormClose
    // with something to restore.
    active_ = true;
    qel::core::Program().ActiveModule = kind_.module;
    const bool ready = qel::ui::runShowingErrors(windowTitle(), [&] {
        if (!rows.isOpen())
            rows.open();
        if (!kind_.family)
            rows.removeMasterLink(); // every person with a picture
        rows.setIndexName(kind_.family ? qel::core::schema::FamilyNameOrder : qel::core::schema::FirstNameOrder);
        // The new filter is set while filtering is off, then filtering is switched on again with
        // that filter in place.
        rows.setFiltered(false);
        rows.setFilter(withPicture());
        rows.setFiltered(true);
        rows.first();
    });
    // Connected whether or not opening succeeded. FormClose removes exactly this connection.
    connect(&rows, &Table::afterScroll, this, [this] { showCurrent(); });
    if (ready) {
        // Person rows show two name columns and household rows show one. The widths below follow
        // that count.
        Names->setDataset(rows, kind_.family ? QStringList{QStringLiteral("Family Name")}
                                           : QStringList{QStringLiteral("Last Name"), QStringLiteral("First Name")});
        // Forty characters for a household's name, twenty each for a person's two.
        for (int column = 0; column < Names->NamesList()->model()->columnCount(); ++column)
            Names->NamesList()->setColumnWidthChars(column, kind_.family ? 40 : 20);
    }
    // Called even when opening failed. showCurrent then sees a closed or empty table and clears
    // the view.
    showCurrent();
    Names->FocusSearch();
}

void DeletePicturesForm::FormClose()
{
    if (!active_)
        return;
    active_ = false;
    disconnect(&table(), &Table::afterScroll, this, nullptr);
    kept_.reset(); // filter, link, order and row as they were
    qel::core::Program().ActiveModule = qel::core::amMainWindow;
}

void DeletePicturesForm::showCurrent()
{
    const Table& rows = table();
    if (!rows.isOpen() || rows.isEmpty()) {
        Picture->ClearPicture();
        return;
    }
    // No path when the row's reference leads to no file. The view is cleared rather than left on
    // the previous row's picture.
    const auto path = PictureFilePath(qel::core::Program().PicturesFolder, rows.value(PicFileField).toString());
    // Avoids loading the same file again right after the record rules have shown it.
    if (path && *path == Picture->FileShown())
        return; // the record rules showed it already
    if (!path)
        Picture->ClearPicture();
    else
        Picture->ShowFile(*path); // empty, or saying why, when the file shows no picture
}

void DeletePicturesForm::DeleteOneClick()
{
    Table& rows = table();
    // Also does nothing while the search list matches nobody.
    if (!rows.isOpen() || rows.isEmpty() || Names->MatchesNobody())
        return;
    if (!qel::ui::prompts().askIrreversible(windowTitle(), QStringLiteral("Are you sure?")))
        return;
    // Writing an empty name removes only the row's reference. The view is refreshed even if the
    // write failed, so it shows what the row now holds.
    qel::ui::runShowingErrors(windowTitle(), [&] { WritePicFile(rows, QString()); });
    showCurrent();
}

void DeletePicturesForm::DeleteAllClick()
{
    BulkChange change(dm_.QELDatabase());
    // Every row with a picture reference gets an empty one, whether or not the filtered view is
    // showing it.
    change.update(table().definition().name, withPicture(), {{PicFileField, QString()}});
    const QString noun = QString::fromLatin1(kind_.noun);
    const QString nouns = QString::fromLatin1(kind_.nouns);
    // The question is built from the number of rows the update would change, using the Kind's
    // singular or plural noun.
    change.run(windowTitle(), [&](qint64 count) {
        return QStringLiteral("Are you sure? The picture references of %1 will be removed; the picture files stay in "
                              "the pictures folder.")
            .arg(countOf(count, noun, nouns));
    });
    showCurrent();
}

} // namespace qel::maintenance
